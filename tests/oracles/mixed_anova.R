# Two-way mixed analysis of variance (groups between cases, four trials within) on the two data
# sets of tests/comparisons/MixedAnovaTest.cpp: equal group sizes (6, 6, 6) and unequal ones
# (4, 6, 5). Base R only.
# Run: Rscript tests/oracles/mixed_anova.R
equal <- list(
  g = rep(1:3, c(6, 6, 6)),
  Y = cbind(
    c(10.7, 12.9, 12.6, 10.6, 13.5, 12.3, 13.7, 11.9, 11.1, 12.8, 10.2, 14.0, 12.3, 10.9, 14.5, 12.9, 13.1, 16.9),
    c(13.8, 13.6, 12.5, 11.4, 9.2, 12.1, 12.3, 13.4, 13.4, 13.8, 13.4, 11.7, 14.5, 13.4, 15.8, 17.6, 15.9, 12.5),
    c(4.5, 14.1, 13.7, 9.8, 13.5, 13.4, 13.7, 13.1, 13.9, 13.5, 17.3, 14.2, 16.1, 14.9, 16.5, 13.3, 16.9, 18.9),
    c(13.8, 14.6, 13.0, 16.6, 16.3, 15.3, 18.1, 16.0, 14.3, 17.8, 16.3, 12.6, 13.7, 14.4, 18.9, 13.1, 16.5, 14.4)))
unequal <- list(
  g = rep(1:3, c(4, 6, 5)),
  Y = cbind(
    c(11.7, 11.1, 11.6, 9.1, 10.9, 13.2, 12.6, 12.8, 11.7, 13.6, 10.5, 11.5, 14.5, 15.9, 9.8),
    c(14.1, 12.6, 12.8, 12.1, 10.8, 12.0, 14.5, 13.2, 13.9, 15.3, 12.0, 16.7, 17.0, 14.8, 20.2),
    c(14.6, 13.6, 12.3, 11.8, 13.4, 13.3, 14.9, 13.2, 18.4, 15.3, 16.0, 14.4, 12.9, 10.4, 12.6),
    c(12.4, 11.5, 14.6, 16.2, 15.3, 14.2, 14.2, 15.7, 16.4, 14.6, 15.1, 15.8, 14.3, 11.3, 16.1)))

analyse <- function(name, d) {
  Y <- d$Y; g <- factor(d$g); V <- ncol(Y); N <- nrow(Y); G <- nlevels(g)
  long <- data.frame(y = as.vector(Y), g = rep(g, V), trial = factor(rep(1:V, each = N)), id = factor(rep(1:N, V)))
  s <- summary(aov(y ~ g * trial + Error(id/trial), long))
  between <- s[["Error: id"]][[1]]; within <- s[["Error: id:trial"]][[1]]
  cat("==", name, "\n"); print(s, digits = 10)
  # The trial factor by unweighted means: cell means averaged over the groups, harmonic group size.
  n <- as.vector(table(g))
  cell <- apply(Y, 2, function(y) tapply(y, g, mean))
  lm_ <- colMeans(cell)
  ssT <- G * (G / sum(1 / n)) * sum((lm_ - mean(lm_))^2)
  dfG <- G - 1; dfE1 <- N - G; dfT <- V - 1; dfGT <- dfG * dfT; dfE2 <- dfE1 * dfT
  ssG <- between["g", "Sum Sq"]; ssE1 <- between["Residuals", "Sum Sq"]
  ssGT <- within["g:trial", "Sum Sq"]; ssE2 <- within["Residuals", "Sum Sq"]
  msG <- ssG / dfG; msE1 <- ssE1 / dfE1; msT <- ssT / dfT; msGT <- ssGT / dfGT; msE2 <- ssE2 / dfE2
  fT <- msT / msE2
  cat(sprintf("unweighted trial: SS %.10f MS %.10f F %.10f p %.10g\n", ssT, msT, fT, pf(fT, dfT, dfE2, lower.tail = FALSE)))
  t1 <- (dfE1 + 1) * msE1
  cat(sprintf("omega2: G %.10f T %.10f GT %.10f\n", dfG * (msG - msE1) / (dfG * msG + t1),
              dfT * (msT - msE2) / (dfT * msT + t1 + dfE2 * msE2), dfGT * (msGT - msE2) / (dfGT * msGT + t1 + dfE2 * msE2)))
  cat(sprintf("eta2_partial: G %.10f T %.10f GT %.10f\n", ssG / (ssG + ssE1), ssT / (ssT + ssE2), ssGT / (ssGT + ssE2)))
  # Epsilons: R's internal routine behind anova.mlm(test = "Spherical"); Huynh-Feldt with N - 1.
  sph <- stats:::sphericity(SSD(lm(Y ~ g)), X = ~1)
  gg <- min(sph$GG.eps, 1)
  hf <- min((N * dfT * gg - 2) / (dfT * (N - 1 - dfT * gg)), 1)
  cat(sprintf("epsilon: GG %.10f HF(one-group) %.10f R HF.eps %.10f\n", gg, hf, sph$HF.eps))
  fGT <- msGT / msE2
  for (e in c(gg, hf)) {
    cat(sprintf("trial F(%.4f; %.4f) = %.10f p %.10g; interaction F(%.4f; %.4f) = %.10f p %.10g\n",
                dfT * e, dfE2 * e, fT, pf(fT, dfT * e, dfE2 * e, lower.tail = FALSE),
                dfGT * e, dfE2 * e, fGT, pf(fGT, dfGT * e, dfE2 * e, lower.tail = FALSE)))
  }
  w <- oneway.test(rowMeans(Y) ~ g, var.equal = FALSE)
  cat(sprintf("welch: F %.10f df2 %.10f p %.10g\n", w$statistic, w$parameter[2], w$p.value))
  cat(sprintf("Tukey df of the trials: %.4f\n", dfE2 * hf))
}
analyse("equal", equal)
analyse("unequal", unequal)
