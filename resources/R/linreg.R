# Linear regression in blocks for the program's regression modules. Model b holds the predictors
# of blocks 1..b; every model is fitted by lm on the cases complete in the dependent variable and
# in every predictor. The results are printed as sections the modules find by their titles: a
# table's rows follow its title after a rule, the column titles and a rule; a comparison row's
# label fills 23 characters and a coefficient row's 12. Numbers are printed at full precision
# ("%.17g", a decimal point, no blank inside), NA where a figure is undefined.

# The functions here spend their time in R's own functions, which come compiled to byte code;
# compiling these as well, as R does before a function's first call, costs a module's short R run
# more than the compiled code saves.
invisible(compiler::enableJIT(0))

tesmora_numbers <- function(x) {
  out <- sprintf("%.17g", as.numeric(x))
  out[is.na(x)] <- "NA"
  paste(out, collapse = " ")
}

tesmora_rule <- function() cat(strrep("-", 72), "\n", sep = "")

tesmora_table_head <- function(title, columns) {
  cat("\n", title, "\n", sep = "")
  tesmora_rule()
  cat(columns, "\n", sep = "")
  tesmora_rule()
}

# A row label cut or padded to `width` characters, then a blank.
tesmora_label <- function(text, width) {
  text <- substr(text, 1, width - 1)
  paste0(text, strrep(" ", width - nchar(text)))
}

# dep ~ t1 + t2 + ... built from names, so that no name is parsed as code.
tesmora_formula <- function(dep, terms) {
  rhs <- if (length(terms) == 0) 1 else Reduce(function(a, b) call("+", a, b), lapply(terms, as.name))
  eval(call("~", as.name(dep), rhs))
}

tesmora_linreg <- function(data, dep, covs, blocks, collinearity = FALSE) {
  d <- data[stats::complete.cases(data[c(dep, covs)]), c(dep, covs), drop = FALSE]
  terms <- lapply(seq_along(blocks), function(b) unlist(blocks[seq_len(b)]))
  # d holds complete cases only, so the models' frames need no copy without missing values.
  models <- lapply(terms, function(t) lm(tesmora_formula(dep, t), data = d, na.action = stats::na.pass))
  fits <- lapply(models, summary)

  cat("\nLINEAR REGRESSION\n")
  tesmora_table_head("Model Fit Measures", "Model R R2 AdjR2 RMSE F df1 df2 p")
  for (b in seq_along(models)) {
    s <- fits[[b]]
    f <- if (is.null(s$fstatistic)) c(NA, NA, NA) else s$fstatistic
    p <- if (is.na(f[1])) NA else pf(f[1], f[2], f[3], lower.tail = FALSE)
    rmse <- sqrt(mean(resid(models[[b]])^2))
    cat(b, " ", tesmora_numbers(c(sqrt(s$r.squared), s$r.squared, s$adj.r.squared, rmse, f, p)), "\n", sep = "")
  }
  tesmora_rule()

  if (length(models) > 1) {
    tesmora_table_head("Model Comparisons", "Models                 DeltaR2 F df1 df2 p")
    for (b in seq_len(length(models) - 1)) {
      a <- anova(models[[b]], models[[b + 1]])
      delta <- fits[[b + 1]]$r.squared - fits[[b]]$r.squared
      cat(tesmora_label(sprintf("Model %d - Model %d", b, b + 1), 23),
          tesmora_numbers(c(delta, a$F[2], a$Df[2], a$Res.Df[2], a[["Pr(>F)"]][2])), "\n", sep = "")
    }
    tesmora_rule()
  }

  cat("\nMODEL SPECIFIC RESULTS\n")
  # A standardized coefficient is the model's own b times sd(x) / sd(y) over its cases; none is
  # defined in a model with a variable that does not vary there.
  sds <- vapply(d, stats::sd, 0)
  for (b in seq_along(models)) {
    cat("\nMODEL ", b, "\n", sep = "")
    estimates <- coef(models[[b]])
    table <- matrix(NA_real_, length(estimates), 4, dimnames = list(names(estimates), NULL))
    printed <- fits[[b]]$coefficients
    table[rownames(printed), ] <- printed
    standardized <- if (isTRUE(all(sds[c(dep, terms[[b]])] > 0))) {
      estimates * c(NA, sds[terms[[b]]]) / sds[[dep]]
    } else {
      rep(NA_real_, length(estimates))
    }
    tesmora_table_head("Model Coefficients", "Predictor   Estimate SE t p Stand.Estimate")
    cat(tesmora_label("Intercept", 12), tesmora_numbers(table[1, ]), "\n", sep = "")
    for (k in seq_along(terms[[b]])) {
      cat(tesmora_label(terms[[b]][k], 12), tesmora_numbers(c(table[k + 1, ], standardized[k + 1])), "\n", sep = "")
    }
    tesmora_rule()
    aliased <- any(is.na(estimates))
    cat(if (aliased) "Note. singular fit" else "", "\n", sep = "")
    if (collinearity && !aliased && length(terms[[b]]) > 1) {
      vif <- diag(solve(cor(d[terms[[b]]])))
      tesmora_table_head("Collinearity Statistics", "Predictor   VIF Tolerance")
      for (k in seq_along(terms[[b]])) {
        cat(tesmora_label(terms[[b]][k], 12), tesmora_numbers(c(vif[k], 1 / vif[k])), "\n", sep = "")
      }
      tesmora_rule()
    }
  }
  invisible(NULL)
}
