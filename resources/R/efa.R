# The diagnostics of the program's exploratory factor analysis for the data frame d of a group's
# complete cases, fm the extraction ("ml", "pa" or "minres") and g the group's number. Written with
# tesmora_write_matrix of factor.R (sourced first): eigen.txt, the eigenvalues of the correlation
# matrix; kmo1.txt, the overall Kaiser-Meyer-Olkin measure of psych; tol.txt, the tolerance of each
# variable among the others, 1/diag(solve(cor(d))), left unwritten when the correlation matrix
# cannot be inverted. o.jmv.txt holds the printed lines the program reads: under "Factor Loadings"
# a rule and the header of the factors that parallel analysis offers (psych::fa.parallel, a fixed
# seed), under "Initial Eigenvalues" the eigenvalues of the extracted factor structure
# (psych::fa of the correlations), one a line after three lines of heading. The scree plot of these
# eigenvalues goes to screeplot<g>.jpg.

tesmora_efa_begin <- function(d, fm, g) {
  r <- cor(d)
  tesmora_write_matrix(eigen(r, symmetric = TRUE, only.values = TRUE)$values, "eigen.txt")
  tesmora_write_matrix(psych::KMO(d)$MSA, "kmo1.txt")
  tol <- tryCatch(1 / diag(solve(r)), error = function(e) NULL)
  if (!is.null(tol)) tesmora_write_matrix(tol, "tol.txt")
  set.seed(20231)
  offered <- tryCatch(suppressWarnings(psych::fa.parallel(d, fm = fm, fa = "fa", plot = FALSE)$nfact),
                      error = function(e) NA)
  values <- suppressWarnings(psych::fa(r, fm = fm)$values)
  rule <- strrep("-", 60)
  factors <- if (is.na(offered) || offered < 1) "" else paste(sprintf("%9d", seq_len(offered)), collapse = "")
  lines <- c("", " EXPLORATORY FACTOR ANALYSIS", "", " Factor Loadings", rule,
             paste0("          ", factors, "    Uniqueness"), rule, "", " Initial Eigenvalues", rule,
             "   Factor    Eigenvalue", rule, sprintf("%4d  %.17g", seq_along(values), values), rule)
  writeLines(lines, "o.jmv.txt")
  grDevices::jpeg(sprintf("screeplot%d.jpg", g), height = 6, width = 10, units = "in", res = 350)
  plot(values, type = "b", xlab = "Factor", ylab = "Eigenvalue", main = "Scree plot")
  grDevices::dev.off()
  invisible(NULL)
}

# The fit of the factor model pa of psych::fa: m3.txt holds in one row the model's chi-square C,
# the null model's C0, their degrees of freedom df and df0, the root mean square of the residuals,
# the p value of C and the Tucker-Lewis index; RMSEA.txt the RMSEA and the limits of its 90%
# interval. What psych did not compute is NA.
tesmora_efa_fit <- function(pa) {
  value <- function(x) if (length(x) == 0) NA else as.numeric(x[[1]])
  fit <- c(C = value(pa$STATISTIC), C0 = value(pa$null.chisq), df = value(pa$dof), df0 = value(pa$null.dof),
           RMSR = value(pa$rms), p = value(pa$PVAL), TLI = value(pa$TLI))
  tesmora_write_matrix(t(fit), "m3.txt")
  rmsea <- if (length(pa$RMSEA) >= 3) as.numeric(pa$RMSEA[1:3]) else c(NA, NA, NA)
  tesmora_write_matrix(rmsea, "RMSEA.txt")
}
