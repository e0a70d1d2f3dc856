# The tests whose figures must not depend on the unit of the data, on three small tables each
# multiplied by 1e-6, 1e-3, 1, 1e3 and 1e6: R prints the same figures at every scale.
# Base R only. Run: Rscript tests/oracles/unit_scale.R
scales <- c(1e-6, 1e-3, 1, 1e3, 1e6)

# --- One-way comparison of repeated measures: 15 cases, 4 measures.
repeated <- matrix(c(18.1, 18.7, 22.5, 18.1,  20.6, 21.1, 21.3, 21.2,  17.5, 19.0, 19.5, 18.4,
                     24.8, 26.2, 25.7, 25.1,  21.0, 22.2, 18.5, 21.9,  17.5, 19.1, 17.5, 18.2,
                     21.5, 22.8, 21.5, 21.5,  22.2, 22.9, 23.1, 22.8,  21.7, 20.3, 25.5, 21.4,
                     19.1, 20.3, 22.0, 20.3,  24.5, 25.1, 25.1, 26.1,  21.2, 21.6, 21.5, 21.3,
                     18.1, 17.3, 20.9, 17.9,  13.4, 13.5, 15.7, 14.1,  23.4, 24.4, 22.7, 23.7), 15, 4, byrow = TRUE)
for (s in scales) {
  Y <- repeated * s; n <- nrow(Y); v <- ncol(Y)
  long <- data.frame(y = c(t(Y)), cond = factor(rep(1:v, n)), id = factor(rep(1:n, each = v)))
  a <- summary(aov(y ~ cond + Error(id / cond), long))[["Error: id:cond"]][[1]]
  f <- a["cond", "F value"]; ss <- a["cond", "Sum Sq"]; mse <- a["Residuals", "Mean Sq"]
  eps <- stats:::sphericity(SSD(lm(Y ~ 1)), X = ~1)
  gg <- eps$GG.eps
  hf <- min(1, (n * (v - 1) * gg - 2) / ((v - 1) * (n - 1 - (v - 1) * gg)))  # the classic Huynh-Feldt form
  dfe <- (v - 1) * (n - 1)
  cat(sprintf("repeated x %g: F %.3f p %.4f eta2 %.3f | GG %.4f F(%.1f; %.1f) p %.4f | HF %.3f F(%.1f; %.1f) p %.4f\n",
              s, f, a["cond", "Pr(>F)"], ss / (ss + mse * dfe), gg, 3 * gg, dfe * gg, pf(f, 3 * gg, dfe * gg, lower.tail = FALSE),
              hf, 3 * hf, dfe * hf, pf(f, 3 * hf, dfe * hf, lower.tail = FALSE)))
}

# --- Two-way mixed design: the "unequal" groups of tests/oracles/mixed_anova.R (4, 6, 5 cases).
g <- factor(rep(1:3, c(4, 6, 5)))
mixed <- cbind(
  c(11.7, 11.1, 11.6, 9.1, 10.9, 13.2, 12.6, 12.8, 11.7, 13.6, 10.5, 11.5, 14.5, 15.9, 9.8),
  c(14.1, 12.6, 12.8, 12.1, 10.8, 12.0, 14.5, 13.2, 13.9, 15.3, 12.0, 16.7, 17.0, 14.8, 20.2),
  c(14.6, 13.6, 12.3, 11.8, 13.4, 13.3, 14.9, 13.2, 18.4, 15.3, 16.0, 14.4, 12.9, 10.4, 12.6),
  c(12.4, 11.5, 14.6, 16.2, 15.3, 14.2, 14.2, 15.7, 16.4, 14.6, 15.1, 15.8, 14.3, 11.3, 16.1))
for (s in scales) {
  Y <- mixed * s; N <- nrow(Y); V <- ncol(Y)
  long <- data.frame(y = as.vector(Y), g = rep(g, V), trial = factor(rep(1:V, each = N)), id = factor(rep(1:N, V)))
  a <- summary(aov(y ~ g * trial + Error(id/trial), long))
  between <- a[["Error: id"]][[1]]; within <- a[["Error: id:trial"]][[1]]
  gg <- min(stats:::sphericity(SSD(lm(Y ~ g)), X = ~1)$GG.eps, 1)
  hf <- min((N * (V - 1) * gg - 2) / ((V - 1) * (N - 1 - (V - 1) * gg)), 1)
  fi <- within["g:trial", "F value"]; dfi <- within["g:trial", "Df"]; dfe <- within["Residuals", "Df"]
  w <- oneway.test(rowMeans(Y) ~ g, var.equal = FALSE)
  cat(sprintf("mixed x %g: Welch F(%d; %.1f) = %.3f p %.4f\n", s, w$parameter[1], w$parameter[2], w$statistic, w$p.value))
  cat(sprintf("mixed x %g: groups F %.3f p %.4f | interaction F %.3f p %.4f | GG %.3f HF %.3f | GG interaction F(%.2f; %.2f) p %.4f\n", s,
              between["g", "F value"], between["g", "Pr(>F)"], fi, within["g:trial", "Pr(>F)"], gg, hf,
              dfi * gg, dfe * gg, pf(fi, dfi * gg, dfe * gg, lower.tail = FALSE)))
}

# --- Two-way comparison: the unbalanced 2 x 3 of tests/oracles/twoway_robust.R, Levene's test
# (anova(lm(abs(y - ave(y, cell)) ~ cell))) and the Welch-type tests of the main effects.
sizes <- matrix(c(3, 5, 2, 5, 3, 4), 2, 3, byrow = TRUE)
twoway <- data.frame(A = factor(rep(rep(1:2, each = 3), times = as.vector(t(sizes)))),
                     B = factor(rep(rep(1:3, times = 2), times = as.vector(t(sizes)))),
                     y = c(4, 5, 6, 7, 8, 6, 9, 10, 3, 4, 6, 7, 8, 7, 9, 5, 6, 4, 8, 9, 10, 7))
welch <- function(S, V, D, dfe) {
  k <- length(S); f <- V^2 / D; w <- 1 / V; W <- sum(w); Sbar <- sum(w * S) / W
  L <- sum((1 - w / W)^2 / f)
  F <- sum(w * (S - Sbar)^2) / (((2 * k - 4) * L / (k^2 - 1) + 1) * (k - 1))
  df2 <- min((k^2 - 1) / (3 * L), dfe)
  sprintf("F(%d; %.1f) = %.3f (p = %.4f)", k - 1, df2, F, pf(F, k - 1, df2, lower.tail = FALSE))
}
for (s in scales) {
  d <- twoway; d$y <- d$y * s
  cell <- interaction(d$A, d$B, lex.order = TRUE)
  # Levene's test as the program makes it (the levene() of tests/oracles/twoway_robust.R): a cell
  # whose absolute deviations do not vary, here beside their own mean, takes 0.33 times the
  # smallest SD of the others in the one-way ANOVA of the deviations.
  dev <- abs(d$y - ave(d$y, d$A, d$B))
  n <- tapply(dev, cell, length); m <- tapply(dev, cell, mean); sdev <- tapply(dev, cell, sd)
  none <- sdev <= 1e-12 * m
  sdev[none] <- 0.33 * min(sdev[!none])
  df1 <- length(n) - 1; df2 <- sum(n) - length(n)
  Fl <- (sum(n * m^2) - sum(n * m)^2 / sum(n)) / (df1 * sum((n - 1) * sdev^2) / df2)
  lev <- list(Df = c(df1, df2), `F value` = Fl, `Pr(>F)` = pf(Fl, df1, df2, lower.tail = FALSE))
  st <- function(f) tapply(d$y, list(d$A, d$B), f)
  n <- st(length); level <- st(mean); v <- st(var) / n
  dfe <- sum(n) - length(n)
  cat(sprintf("twoway x %g: Levene F(%d; %.1f) = %.3f (p = %.4f) | Welch A %s | Welch B %s\n", s, lev$Df[1], lev$Df[2],
              lev$`F value`[1], lev$`Pr(>F)`[1], welch(rowSums(level), rowSums(v), rowSums(v^2 / (n - 1)), dfe),
              welch(colSums(level), colSums(v), colSums(v^2 / (n - 1)), dfe)))
}
