# Two-way ANOVA of independent samples for the tests of the two-way comparison: R's anova of the
# full model, the interaction tested against the additive model, and the unweighted-means main
# effects (each level weighted by the harmonic mean of its cell sizes).
# Run: Rscript tests/oracles/twoway_unweighted_means.R
cells <- function(sizes, values) {
  r <- nrow(sizes); k <- ncol(sizes)
  data.frame(A = factor(rep(rep(1:r, each = k), times = as.vector(t(sizes)))),
             B = factor(rep(rep(1:k, times = r), times = as.vector(t(sizes)))),
             y = values)
}
unweighted <- function(d) {
  m <- tapply(d$y, list(d$A, d$B), mean)
  n <- tapply(d$y, list(d$A, d$B), length)
  r <- nrow(m); k <- ncol(m)
  effect <- function(levels, h, lines) {
    grand <- sum(h * levels) / sum(h)
    lines * sum(h * (levels - grand)^2) / (length(levels) - 1)
  }
  msa <- effect(rowMeans(m), k / rowSums(1 / n), k)
  msb <- effect(colMeans(m), r / colSums(1 / n), r)
  h <- r * k / sum(1 / n)
  res <- m - outer(rowMeans(m), rep(1, k)) - outer(rep(1, r), colMeans(m)) + mean(m)
  c(MSA = msa, MSB = msb, MSABunweighted = h * sum(res^2) / ((r - 1) * (k - 1)))
}
report <- function(label, d) {
  full <- lm(y ~ A * B, d)
  a <- anova(full)
  cmp <- anova(lm(y ~ A + B, d), full)
  u <- unweighted(d)
  dfe <- a["Residuals", "Df"]; mse <- a["Residuals", "Mean Sq"]
  dfab <- a["A:B", "Df"]
  msab <- cmp[2, "Sum of Sq"] / dfab
  cat(label, "\n")
  print(a, digits = 12)
  cat(sprintf("dfA %d dfB %d dfAB %d dfE %d MSE %.10f\n", a["A", "Df"], a["B", "Df"], dfab, dfe, mse))
  cat(sprintf("MSA %.10f FA %.10f pA %.10f\n", u["MSA"], u["MSA"] / mse, pf(u["MSA"] / mse, a["A", "Df"], dfe, lower.tail = FALSE)))
  cat(sprintf("MSB %.10f FB %.10f pB %.10f\n", u["MSB"], u["MSB"] / mse, pf(u["MSB"] / mse, a["B", "Df"], dfe, lower.tail = FALSE)))
  cat(sprintf("MSAB(additive) %.10f FAB %.10f pAB %.10f\n", msab, msab / mse, pf(msab / mse, dfab, dfe, lower.tail = FALSE)))
  cat(sprintf("MSAB(unweighted means) %.10f FAB %.10f pAB %.10f\n", u["MSABunweighted"], u["MSABunweighted"] / mse,
              pf(u["MSABunweighted"] / mse, dfab, dfe, lower.tail = FALSE)))
  cat(sprintf("SSE_add %.10f SSW %.10f\n", deviance(lm(y ~ A + B, d)), deviance(full)))
  cat("\n")
}
balanced <- cells(matrix(4, 2, 3), c(4, 5, 6, 5, 7, 8, 6, 9, 3, 4, 5, 2, 6, 7, 8, 7, 5, 6, 4, 5, 8, 9, 10, 7))
report("balanced 2 x 3", balanced)
unbalanced <- cells(matrix(c(3, 5, 2, 5, 3, 4), 2, 3, byrow = TRUE),
                    c(4, 5, 6, 7, 8, 6, 9, 10, 3, 4, 6, 7, 8, 7, 9, 5, 6, 4, 8, 9, 10, 7))
report("unbalanced 2 x 3", unbalanced)
report("unbalanced 2 x 2", cells(matrix(c(3, 2, 4, 3), 2, 2, byrow = TRUE), c(1, 2, 3, 4, 6, 2, 3, 4, 5, 7, 9, 8)))
report("two cases per cell 2 x 2", cells(matrix(2, 2, 2), c(1, 3, 2, 5, 4, 4, 9, 6)))
