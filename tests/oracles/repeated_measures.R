# Oracles of the one-way comparison of repeated measures: R's own tests where R has them, and
# the formulas of the Johnson and Gayen tests, the limits of the mean difference, the measure of
# stochastic superiority, the exact signed-rank p with ties and the trimmed (Winsorized) analysis
# where it has none.
# Run: Rscript tests/oracles/repeated_measures.R
options(digits = 10)

# --- The repeated-measures ANOVA and its epsilons (V = 4, N = 15, ties, one case all equal).
tied <- matrix(c(5, 6, 7, 7,  3, 4, 4, 6,  6, 6, 8, 9,  4, 5, 5, 5,  7, 8, 9, 10,
                 2, 4, 3, 5,  5, 5, 6, 8,  6, 7, 7, 7,  3, 3, 3, 3,  4, 6, 5, 7,
                 8, 8, 9, 11, 5, 7, 6, 6,  6, 5, 7, 8,  3, 5, 6, 6,  7, 7, 8, 9), 15, 4, byrow = TRUE)

anova_oracle <- function(Y, label) {
  n <- nrow(Y); v <- ncol(Y)
  long <- data.frame(y = c(t(Y)), cond = factor(rep(1:v, n)), id = factor(rep(1:n, each = v)))
  s <- summary(aov(y ~ cond + Error(id / cond), long))[["Error: id:cond"]][[1]]
  ss <- s["cond", "Sum Sq"]; mse <- s["Residuals", "Mean Sq"]
  eps <- stats:::sphericity(SSD(lm(Y ~ 1)), X = ~1)
  sph <- anova(lm(Y ~ 1), X = ~1, test = "Spherical")
  cat(sprintf("%s: SS_treat %.10f MSe %.10f F %.10f p %.10f\n", label, ss, mse, s["cond", "F value"],
              s["cond", "Pr(>F)"]))
  cat(sprintf("%s: eG %.10f eH %.10f  G-G Pr %.10f H-F Pr %.10f\n", label, eps$GG.eps, eps$HF.eps,
              sph[["G-G Pr"]][1], sph[["H-F Pr"]][1]))
  dfe <- (v - 1) * (n - 1)
  within <- (n - 1) * sum(apply(Y, 2, var))
  eta <- ss / (ss + mse * dfe)
  omega <- (ss - (v - 1) * mse) / (within + ss + (within - dfe * mse) / (n - 1))
  cat(sprintf("%s: partial eta2 %.10f omega2 %.10f\n", label, eta, omega))
}
anova_oracle(tied, "tied raw")
cat(sprintf("tied Friedman G %.10f p %.10f\n", friedman.test(tied)$statistic, friedman.test(tied)$p.value))
ranks <- t(apply(tied, 1, rank))
anova_oracle(ranks, "tied ranks")
cat("tied mean ranks", colMeans(ranks), "\n")

# --- V = 3, N = 10: the golden interval report, trimming 10%.
g3 <- cbind(c(12, 15, 11, 18, 14, 16, 13, 17, 15, 19),
            c(14, 15, 13, 21, 15, 19, 14, 20, 18, 22),
            c(13, 17, 12, 22, 17, 18, 16, 21, 17, 25))
anova_oracle(g3, "g3 raw")
cat(sprintf("g3 Friedman G %.10f p %.10f\n", friedman.test(g3)$statistic, friedman.test(g3)$p.value))
anova_oracle(t(apply(g3, 1, rank)), "g3 ranks")
cat("g3 means", colMeans(g3), "sds", apply(g3, 2, sd), "mean ranks", colMeans(t(apply(g3, 1, rank))), "\n")

trimmed_oracle <- function(Y, trim, label) {
  n <- nrow(Y); v <- ncol(Y)
  h <- floor(trim * n); m <- n - 2 * h
  tmeans <- apply(Y, 2, mean, trim = trim)
  W <- apply(Y, 2, function(x) { s <- sort(x); pmin(pmax(x, s[h + 1]), s[n - h]) })
  wmeans <- colMeans(W)
  qc <- m * sum((tmeans - mean(tmeans))^2)
  resid <- W - rowMeans(W) + mean(wmeans) - matrix(wmeans, n, v, byrow = TRUE)
  mse <- sum(resid^2) / (m - 1) / (v - 1)
  f <- (qc / (v - 1)) / mse
  S <- cov(W)
  g <- mean(S); d <- mean(diag(S))
  eG <- (v * (d - g))^2 / (v - 1) / (v^2 * g^2 + sum(S^2) - 2 * v * sum(rowMeans(S)^2))
  eH <- min(1, (n * (v - 1) * eG - 2) / ((v - 1) * (n - 1 - (v - 1) * eG)))
  dft <- (v - 1) * (m - 1)
  cat(sprintf("%s: h %d trimmed means %s winsor sds %s\n", label, h, paste(sprintf("%.10f", tmeans), collapse = " "),
              paste(sprintf("%.10f", apply(W, 2, sd)), collapse = " ")))
  cat(sprintf("%s: Ft %.10f MSe_t %.10f dft %d eG %.10f eH %.10f pG %.10f pH %.10f\n", label, f, mse, dft, eG, eH,
              pf(f, eG * (v - 1), eG * dft, lower.tail = FALSE), pf(f, eH * (v - 1), eH * dft, lower.tail = FALSE)))
  if (v == 2) {
    tt <- sign(tmeans[2] - tmeans[1]) * sqrt(f)
    cat(sprintf("%s: Tt %.10f p %.10f winsor sd of differences %.10f\n", label, tt, 2 * pt(-abs(tt), dft),
                sd(W[, 2] - W[, 1])))
  }
}
trimmed_oracle(g3, 0.1, "g3 trimmed 10%")

# --- V = 2, N = 12: the golden two-variable report (ties and two zero differences).
x <- c(10, 12, 9, 14, 11, 13, 10, 15, 12, 11, 13, 14)
y <- c(12, 12, 11, 13, 14, 16, 10, 18, 15, 12, 15, 17)

# The exact two-tailed signed-rank p of midranks: the share of the sign patterns whose sum of
# chosen ranks is at most w, doubled and capped at 1.
exact_signed_rank <- function(d) {
  d <- d[abs(d) > 1e-8]; r <- rank(abs(d)); n <- length(d)
  rplus <- sum(r[d > 0]); w <- min(rplus, n * (n + 1) / 2 - rplus)
  if (abs(n * (n + 1) / 4 - w) <= 1e-8) return(c(rplus, 1))
  patterns <- as.matrix(expand.grid(rep(list(0:1), n)))
  c(rplus, min(1, 2 * mean(patterns %*% r < w + 1e-8)))
}
two_variable_oracle <- function(x, y, label) {
  n <- length(x); d <- y - x
  tt <- t.test(y, x, paired = TRUE)
  g <- n * sum((d - mean(d))^3) / ((n - 1) * (n - 2)) / sd(d)^3
  k <- (n * (n + 1) * sum((d - mean(d))^4) - 3 * (n - 1) * sum((d - mean(d))^2)^2) /
       ((n - 1) * (n - 2) * (n - 3)) / var(d)^2
  t <- unname(tt$statistic)
  J <- t + g / (6 * sqrt(n)) + g * t^2 / (3 * sqrt(n))
  # Gayen's series terms of the one-sample t test.
  xb <- 1 / (t^2 / (n - 1) + 1); h <- (n - 1) / 2
  I <- function(a, b) pbeta(xb, a, b)
  T0 <- I(h, 0.5) / 2
  gg <- (n - 1) / 24; gn <- gg / n
  T2 <- gg * I(h, 0.5) - 2 * (n + 2) * gn * I(h + 1, 0.5) + (n + 4) * gn * I(h + 2, 0.5)
  a <- 2 * n^2 + 5 * n + 8; b <- (a + 4) * gn
  T3 <- ((n - 1) * (2 * n + 5) / 72) * I(h, 0.5) - a * gn * I(h + 1, 0.5) + b * I(h + 2, 0.5) - (b / 3) * I(h + 3, 0.5)
  pG <- 2 * (T0 - k * T2 + g^2 * T3)
  # The limits with the F table's F(1, n - 1) at .05 (two decimals, as the table holds it).
  c05 <- round(qf(0.95, 1, n - 1), 2)
  half <- sqrt(c05) * sd(d) / sqrt(n)
  P <- sum(d > 1e-8); nz <- sum(abs(d) > 1e-8)
  A <- mean(y > x) + 0.5 * mean(y == x)
  hw <- if (nz > (2 * P - nz)^2 / n) 0.98 * sqrt(nz - (2 * P - nz)^2 / n) / n else 0
  cat(sprintf("%s: t %.10f df %d p %.10f  skew %.10f kurt %.10f  J %.10f pJ %.10f  Gayen p %.10f\n", label, t,
              n - 1, tt$p.value, g, k, J, 2 * pt(-abs(J), n - 1), pG))
  cat(sprintf("%s: skew p %.10f kurt p %.10f c05 %.2f limits %.10f %.10f\n", label,
              2 * pnorm(-abs(g / sqrt(6 / n))), 2 * pnorm(-abs(k / (2 * sqrt(6 / n)))), c05,
              mean(d) - half, mean(d) + half))
  cat(sprintf("%s: sign P %d n %d binom p %.10f  A %.10f limits %.10f %.10f  cohen d %.10f\n", label, P, nz,
              binom.test(P, nz)$p.value, A, max(0, A - hw), min(1, A + hw), mean(d) / sd(x)))
  e <- exact_signed_rank(d)
  w <- suppressWarnings(wilcox.test(y, x, paired = TRUE, exact = FALSE, correct = FALSE))
  cat(sprintf("%s: R+ %.1f exact p (midranks) %.10f  normal p %.10f\n", label, e[1], e[2], w$p.value))
  cat(sprintf("%s: means %.10f %.10f sds %.10f %.10f sd of d %.10f\n", label, mean(x), mean(y), sd(x), sd(y), sd(d)))
}
two_variable_oracle(x, y, "g2")
trimmed_oracle(cbind(x, y), 0.1, "g2 trimmed 10%")

# --- Signed-rank and sign tests of generated pairs: x = 1..N, y = x + d.
tied_differences <- function(n) ((1:n * 7) %% 9) - 3              # ties and zeros
distinct_differences <- function(n) ifelse(1:n %% 4 == 0, -1, 1) * 1:n * 1.1
for (n in c(25, 51)) {
  x <- 1:n; y <- x + tied_differences(n); d <- y - x
  w <- suppressWarnings(wilcox.test(y, x, paired = TRUE, exact = FALSE, correct = FALSE))
  cat(sprintf("tied N = %d: wilcox normal p %.10f  P %d n %d binom p %.10f\n", n, w$p.value, sum(d > 0),
              sum(d != 0), binom.test(sum(d > 0), sum(d != 0))$p.value))
}
x <- 1:20; y <- x + distinct_differences(20); d <- y - x
cat(sprintf("distinct N = 20: wilcox exact p %.10f R+ %.1f  P %d binom p %.10f\n",
            wilcox.test(y, x, paired = TRUE, exact = TRUE)$p.value, sum(rank(abs(d))[d > 0]), sum(d > 0),
            binom.test(sum(d > 0), 20)$p.value))

# --- Nominal measures.
# V = 3 with 0/1 values: Cochran's Q of each value.
b3 <- cbind(c(1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1), c(0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0),
            c(0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0))
for (v in 0:1) cat(sprintf("binary V = 3: value %d Q %.10f p %.10f\n", v, friedman.test((b3 == v) + 0)$statistic,
                           friedman.test((b3 == v) + 0)$p.value))
# V = 2 with three values, no empty off-diagonal pair: the Bowker test and its components.
counts <- matrix(c(10, 8, 2,  2, 10, 9,  1, 2, 12), 3, 3, byrow = TRUE)
cells <- which(counts > 0, arr.ind = TRUE)
x <- rep(cells[, 1], counts[cells]); y <- rep(cells[, 2], counts[cells])
m <- mcnemar.test(table(factor(x, 1:3), factor(y, 1:3)), correct = FALSE)
cat(sprintf("Bowker: chi2 %.10f df %d p %.10f\n", m$statistic, m$parameter, m$p.value))
for (p in list(c(1, 2), c(1, 3), c(2, 3))) {
  a <- counts[p[1], p[2]]; b <- counts[p[2], p[1]]
  chi <- (a - b)^2 / (a + b); pv <- pchisq(chi, 1, lower.tail = FALSE)
  cat(sprintf("  pair %d-%d: chi2 %.10f p %.10f adjusted %.10f\n", p[1], p[2], chi, pv,
              p.adjust(pv, "bonferroni", n = 3)))
}
# V = 2 with two values: McNemar's test.
counts2 <- matrix(c(5, 10, 1, 6), 2, 2, byrow = TRUE)
m2 <- mcnemar.test(as.table(counts2), correct = FALSE)
cat(sprintf("McNemar two values: chi2 %.10f p %.10f\n", m2$statistic, m2$p.value))

# --- Trimming 20% across N * V = 20,000: x[i, j] = (i * 37 + j * 101) %% 211 + 3 * j.
for (n in c(6666, 6668)) {
  i <- 1:n
  Y <- sapply(1:3, function(j) (i * 37 + j * 101) %% 211 + 3 * j)
  trimmed_oracle(Y, 0.2, sprintf("generated N = %d", n))
}
