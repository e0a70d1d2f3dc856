# Binary logistic regression in blocks for the program's logistic module, printed in the layout of
# linreg.R (sourced before this file for its printing helpers). Model b holds the predictors of
# blocks 1..b; every model is fitted by glm(family = binomial) on the cases complete in the
# dependent variable and in every predictor. The higher value of the dependent variable is the
# event; a factor's levels are its codes in the group, the lowest the reference. Numbers are
# printed at full precision, NA where a figure is undefined; a model's fit row ends with 1 or 0 for
# whether glm did not converge and whether the predictors separate the dependent variable.

# The generalized VIF of each term: det(R[J, J]) * det(R[-J, -J]) / det(R) with R the correlation
# matrix of the estimates (intercept left out) and J the term's columns.
tesmora_gvif <- function(model, terms) {
  if (any(is.na(coef(model)))) return(rep(NA_real_, length(terms)))
  r <- cov2cor(vcov(model)[-1, -1, drop = FALSE])
  assign <- attr(model.matrix(model), "assign")[-1]
  whole <- det(r)
  sapply(seq_along(terms), function(k) {
    j <- which(assign == k)
    if (length(j) == ncol(r)) return(1)
    det(r[j, j, drop = FALSE]) * det(r[-j, -j, drop = FALSE]) / whole
  })
}

# glm's binomial fit of the formula, with whether glm warned that it did not converge or that
# fitted probabilities of 0 or 1 occurred (the predictors separate the dependent variable). The
# warnings are caught, not printed, and matched in the language R speaks.
tesmora_glm <- function(formula, d) {
  warned <- character(0)
  # d holds complete cases only (as in tesmora_linreg).
  model <- withCallingHandlers(glm(formula, family = binomial, data = d, na.action = stats::na.pass), warning = function(w) {
    warned <<- c(warned, conditionMessage(w))
    invokeRestart("muffleWarning")
  })
  said <- function(message) any(warned == gettext(message, domain = "R-stats"))
  list(model = model,
       unconverged = !model$converged || said("glm.fit: algorithm did not converge"),
       separated = said("glm.fit: fitted probabilities numerically 0 or 1 occurred"))
}

tesmora_logreg <- function(data, dep, covs, factors, blocks, cutOff = 0.5) {
  predictors <- c(covs, factors)
  d <- data[stats::complete.cases(data[c(dep, predictors)]), c(dep, predictors), drop = FALSE]
  # A factor's codes are whole numbers: matched as numbers, not as the texts factor() makes of
  # every value.
  for (f in factors) {
    codes <- sort(unique(data[[f]][!is.na(data[[f]])]))
    d[[f]] <- factor(match(d[[f]], codes), levels = seq_along(codes), labels = as.character(codes))
  }
  low <- min(d[[dep]])
  high <- max(d[[dep]])
  d[[dep]] <- as.integer(d[[dep]] == high)
  n <- nrow(d)
  terms <- lapply(seq_along(blocks), function(b) unlist(blocks[seq_len(b)]))
  fits <- lapply(terms, function(t) tesmora_glm(tesmora_formula(dep, t), d))
  models <- lapply(fits, `[[`, "model")

  cat("\nBINOMIAL LOGISTIC REGRESSION\n")
  tesmora_table_head("Model Fit Measures", "Model Deviance AIC R2McF R2CS R2N Chi2 df p Unconverged Separated")
  for (b in seq_along(models)) {
    m <- models[[b]]
    dev <- deviance(m)
    null <- m$null.deviance
    chi <- null - dev
    df <- m$df.null - m$df.residual
    cs <- 1 - exp(-chi / n)
    cat(b, " ", tesmora_numbers(c(dev, AIC(m), 1 - dev / null, cs, cs / (1 - exp(-null / n)), chi, df,
                                  pchisq(chi, df, lower.tail = FALSE), fits[[b]]$unconverged, fits[[b]]$separated)),
        "\n", sep = "")
  }
  tesmora_rule()

  if (length(models) > 1) {
    tesmora_table_head("Model Comparisons", "Models                 Chi2 df p")
    for (b in seq_len(length(models) - 1)) {
      a <- anova(models[[b]], models[[b + 1]], test = "Chisq")
      cat(tesmora_label(sprintf("Model %d - Model %d", b, b + 1), 23),
          tesmora_numbers(c(a$Deviance[2], a$Df[2], a[["Pr(>Chi)"]][2])), "\n", sep = "")
    }
    tesmora_rule()
  }

  cat("\nMODEL SPECIFIC RESULTS\n")
  for (b in seq_along(models)) {
    m <- models[[b]]
    cat("\nMODEL ", b, "\n", sep = "")
    estimates <- coef(m)
    table <- matrix(NA_real_, length(estimates), 4, dimnames = list(names(estimates), NULL))
    printed <- summary(m)$coefficients
    table[rownames(printed), ] <- printed
    row <- function(name) tesmora_numbers(c(table[name, ], exp(table[name, 1])))
    tesmora_table_head("Model Coefficients", "Predictor   Estimate SE Z p OddsRatio")
    cat(tesmora_label("Intercept", 12), row(1), "\n", sep = "")
    for (t in terms[[b]]) {
      if (t %in% factors) {
        cat(t, ":\n", sep = "")
        lev <- levels(d[[t]])
        for (l in lev[-1]) {
          label <- substr(sprintf("%s - %s", l, lev[1]), 1, 10)
          cat(tesmora_label(label, 12), row(paste0(t, l)), "\n", sep = "")
        }
      } else {
        cat(tesmora_label(t, 12), row(t), "\n", sep = "")
      }
    }
    tesmora_rule()
    cat("Note. Estimates represent the log odds of ", dep, ": ", high, " vs. ", low, "\n", sep = "")

    if (length(terms[[b]]) > 1) {
      gvif <- tesmora_gvif(m, terms[[b]])
      tesmora_table_head("Collinearity Statistics", "Predictor GVIF TOL")
      for (k in seq_along(terms[[b]])) cat(terms[[b]][k], " ", tesmora_numbers(c(gvif[k], 1 / gvif[k])), "\n", sep = "")
      tesmora_rule()
    }

    predicted <- fitted(m) > cutOff
    observed <- d[[dep]] == 1
    counts <- table(factor(observed, levels = c(FALSE, TRUE)), factor(predicted, levels = c(FALSE, TRUE)))
    cat("\nClassification Table\n")
    tesmora_rule()
    cat("Observed ", tesmora_numbers(c(low, high)), " %Correct\n", sep = "")
    tesmora_rule()
    values <- c(low, high)
    for (i in 1:2) {
      cat(tesmora_numbers(c(values[i], counts[i, 1], counts[i, 2], 100 * counts[i, i] / sum(counts[i, ]))), "\n")
    }
    tesmora_rule()
    tesmora_table_head("Predictive Measures", "Accuracy Specificity Sensitivity")
    cat(tesmora_numbers(c(sum(diag(counts)) / n, counts[1, 1] / sum(counts[1, ]), counts[2, 2] / sum(counts[2, ]))),
        "\n")
    tesmora_rule()
  }
  invisible(NULL)
}
