# The robust sections of the two-way comparison for its tests: Levene's test of the cells, the
# Welch-type tests of the main effects on the unweighted levels, Johansen's test of the
# interaction (closed form on the cell means, and from a weighted least-squares fit of the
# additive model), the pairwise comparisons of the levels and the trimmed-means analysis.
# Base R only. Run: Rscript tests/oracles/twoway_robust.R; sourced, it only defines its functions
# (bench/vs_r.R robust times them).
cells <- function(sizes, values) {
  r <- nrow(sizes); k <- ncol(sizes)
  data.frame(A = factor(rep(rep(1:r, each = k), times = as.vector(t(sizes)))),
             B = factor(rep(rep(1:k, times = r), times = as.vector(t(sizes)))),
             y = values)
}
# n, level (mean), variance of the level, SD of the values and the values kept, per cell.
cell_stats <- function(d, trim = 0) {
  g <- function(x) floor(trim * length(x) + 1e-8)
  st <- function(f) tapply(d$y, list(d$A, d$B), f)
  n <- st(length)
  if (trim == 0) {
    list(n = n, h = n, level = st(mean), var = st(var) / n, sd = st(sd), wmean = st(mean), ss = st(var) * (n - 1))
  } else {
    wins <- function(x) { x <- sort(x); k <- g(x); m <- length(x)
      if (k > 0) { x[1:k] <- x[k + 1]; x[(m - k + 1):m] <- x[m - k] }; x }
    ssw <- st(function(x) { w <- wins(x); sum((w - mean(w))^2) })
    h <- n - 2 * st(g)
    list(n = n, h = h, level = st(function(x) mean(x, trim = trim)), var = ssw / (h * (h - 1)),
         sd = sqrt(ssw / (n - 1)), wmean = st(function(x) mean(wins(x))), ss = ssw, cut = st(g))
  }
}
welch <- function(S, V, D, dfe) {
  k <- length(S); f <- V^2 / D; w <- 1 / V; W <- sum(w); Sbar <- sum(w * S) / W
  L <- sum((1 - w / W)^2 / f)
  F <- sum(w * (S - Sbar)^2) / (((2 * k - 4) * L / (k^2 - 1) + 1) * (k - 1))
  df2 <- (k^2 - 1) / (3 * L); if (df2 >= 1 && df2 > dfe) df2 <- dfe; if (df2 < 1) df2 <- 1
  c(F = F, df1 = k - 1, df2 = df2, p = pf(F, k - 1, df2, lower.tail = FALSE))
}
johansen_chi <- function(T, A, k) {
  f <- 3 * A / ((k + 2) * k); g <- 1 + A / (2 * k); r <- sqrt(g^2 + 2 * f * T); chi <- (r - g) / f
  c(T = T, A = A, chi2 = chi, df = k, p = pchisq(chi, k, lower.tail = FALSE))
}
correction <- function(w, nu) {
  Wi <- rowSums(w); Wj <- colSums(w); W <- sum(w)
  sum((1 - w * (outer(1 / Wi, rep(1, ncol(w))) + outer(rep(1, nrow(w)), 1 / Wj) - 1 / W))^2 / nu)
}
johansen_closed <- function(cs) {
  w <- 1 / cs$var; m <- cs$level
  fit <- outer(rowSums(w * m) / rowSums(w), rep(1, ncol(w))) + outer(rep(1, nrow(w)), colSums(w * m) / colSums(w)) -
    sum(w * m) / sum(w)
  nu <- ifelse(cs$n >= 4, cs$n - 3, 1)
  johansen_chi(sum(w * (fit - m)^2), correction(w, nu), (nrow(m) - 1) * (ncol(m) - 1))
}
# The weighted fit of the additive model: every case of a cell weighted by 1 / sd^2 of its cell,
# the values as they enter (winsorized ones for the trimmed analysis).
johansen_regression <- function(d, cs, values = d$y) {
  wt <- 1 / cs$sd[cbind(as.integer(d$A), as.integer(d$B))]^2
  dfe <- sum(cs$n - 1)
  T <- sum(wt * residuals(lm(values ~ A + B, d, weights = wt))^2) - dfe
  johansen_chi(T, correction(cs$n / cs$sd^2, cs$h - 1), (nrow(cs$n) - 1) * (ncol(cs$n) - 1))
}
# The cell statistics and the tests of the design, untrimmed or trimmed: Welch's tests of A and B,
# Johansen's test in closed form (untrimmed) and from the weighted fit.
robust_tests <- function(d, trim = 0) {
  cs <- cell_stats(d, trim)
  dfe <- sum(cs$n) - length(cs$n)
  tests <- list(cs = cs, welchA = welch(rowSums(cs$level), rowSums(cs$var), rowSums(cs$var^2 / (cs$h - 1)), dfe),
                welchB = welch(colSums(cs$level), colSums(cs$var), colSums(cs$var^2 / (cs$h - 1)), dfe))
  if (trim == 0) tests$closed <- johansen_closed(cs)
  values <- d$y
  if (trim > 0) {
    values <- unlist(lapply(split(d$y, list(d$A, d$B), lex.order = TRUE), function(x) {
      x <- sort(x); k <- floor(trim * length(x) + 1e-8); m <- length(x)
      if (k > 0) { x[1:k] <- x[k + 1]; x[(m - k + 1):m] <- x[m - k] }; x }))
    d <- d[order(d$A, d$B), ]
  }
  tests$regression <- johansen_regression(d, cs, values)
  tests
}
robust <- function(label, d, trim = 0) {
  r <- robust_tests(d, trim)
  cat(label, if (trim > 0) sprintf("trimmed %g", trim) else "", "\n")
  cat("levels\n"); print(r$cs$level, digits = 12)
  cat("sd\n"); print(r$cs$sd, digits = 12)
  pr <- function(name, x) cat(name, paste(names(x), sprintf("%.10f", x), collapse = " "), "\n")
  pr("welchA", r$welchA)
  pr("welchB", r$welchB)
  if (trim == 0) pr("johansen closed", r$closed)
  pr("johansen regression", r$regression)
  cat("\n")
}
# Levene's test: anova(lm(abs(y - ave(y, cell)) ~ cell)); a cell whose absolute deviations do not
# vary takes 0.33 times the smallest SD of deviations of the others, and the F is then that of the
# one-way ANOVA of the deviations' cell means with these SDs.
levene <- function(label, d) {
  dev <- abs(d$y - ave(d$y, d$A, d$B))
  cell <- interaction(d$A, d$B, lex.order = TRUE)
  cat(label, "\n"); print(anova(lm(dev ~ cell)), digits = 10)
  n <- tapply(dev, cell, length); m <- tapply(dev, cell, mean); s <- tapply(dev, cell, sd)
  if (any(s < 1e-8)) {
    s[s < 1e-8] <- 0.33 * min(s[s >= 1e-8])
    df1 <- length(n) - 1; df2 <- sum(n) - length(n)
    ssb <- sum(n * m^2) - sum(n * m)^2 / sum(n); msw <- sum((n - 1) * s^2) / df2
    Fl <- ssb / (df1 * msw)
    cat(sprintf("with the substitute SD: F %.10f df1 %d df2 %d p %.10f\n", Fl, df1, df2, pf(Fl, df1, df2, lower.tail = FALSE)))
  }
  cat("\n")
}

# Pairwise comparisons of the levels of u33: level means S / q, sizes (level totals), mean cell
# variances u, the error mean square of the cells.
pairwise_tests <- function(d, by, trim = 0) {
  cs <- cell_stats(d, trim)
  mse <- sum(cell_stats(d)$ss) / (sum(cs$n) - length(cs$n))  # the untrimmed error mean square
  S <- if (by == "A") rowSums(cs$level) else colSums(cs$level)
  q <- if (by == "A") ncol(cs$n) else nrow(cs$n)
  n <- if (by == "A") rowSums(cs$h) else colSums(cs$h)
  u <- (if (by == "A") rowSums(cs$h * cs$var) else colSums(cs$h * cs$var)) / q
  m <- S / q; k <- length(m)
  pairs <- combn(k, 2); g <- pairs[1, ]; h <- pairs[2, ]
  a <- u[g] / n[g]; b <- u[h] / n[h]
  M <- sum(m); H <- sum(1 / n)
  dfe <- sum(cs$n) - length(cs$n)
  # the trimmed comparisons take the rounded df2 of the factor's trimmed Welch test
  df <- if (trim == 0) dfe else round(if (by == "A") welch(S, rowSums(cs$var), rowSums(cs$var^2 / (cs$h - 1)), dfe)["df2"]
                                      else welch(S, colSums(cs$var), colSums(cs$var^2 / (cs$h - 1)), dfe)["df2"])
  F <- (k * m - M)^2 / ((k - 1) * mse * ((k - 2) * k / n + H))
  list(mse = mse, g = g, h = h, tk = abs(m[g] - m[h]) / sqrt(mse * (1 / n[g] + 1 / n[h]) / 2),
       gh = abs(m[g] - m[h]) / sqrt((a + b) / 2), dfgh = round((a + b)^2 / (a^2 / (n[g] - 1) + b^2 / (n[h] - 1))),
       effect = m - M / k, F = F, df = df, p = pf(F, k - 1, df, lower.tail = FALSE))
}
pairwise <- function(label, d, by, trim = 0) {
  r <- pairwise_tests(d, by, trim)
  cat(label, by, sprintf("MSE %.10f\n", r$mse))
  for (i in seq_along(r$g)) cat(sprintf(" T%d%d qTK %.6f qGH %.6f dfGH %d\n", r$g[i], r$h[i], r$tk[i], r$gh[i], r$dfgh[i]))
  for (g in seq_along(r$F)) {
    cat(sprintf(" Scheffe %d effect %.6f F %.6f p(df %d) %.6f\n", g, r$effect[g], r$F[g], r$df, r$p[g]))
  }
  cat("\n")
}

# The report tests' designs of 2 x 2 or 3 x 2 (balanced, anova(lm(y ~ A * B)) for the ANOVA).
twobytwo <- function(label, sizes, v) {
  d <- cells(sizes, v); print(anova(lm(y ~ A * B, d)), digits = 8); robust(label, d); levene(label, d)
}

if (sys.nframe() == 0) {
  # Unbalanced 3 x 2, unequal variances.
  u32 <- cells(matrix(c(4, 6, 5, 3, 7, 5), 3, 2, byrow = TRUE),
               c(10, 12, 11, 15, 20, 14, 25, 18, 30, 22, 8, 9, 7, 10, 8.5, 16, 24, 13, 11, 19, 5, 14, 22, 9, 16,
                 21, 23, 20, 26, 22))
  robust("unbalanced 3 x 2", u32)
  levene("levene unbalanced 3 x 2", u32)
  # oneway.test(y ~ cell, var.equal = FALSE) and anova(lm(y ~ cell)) of the same cells
  print(oneway.test(y ~ interaction(A, B), u32, var.equal = FALSE), digits = 10)
  print(anova(lm(y ~ interaction(A, B), u32)), digits = 10)

  # Unbalanced 3 x 3 for the trimmed analysis (set.seed(49), normal values rounded to 0.1).
  u33 <- cells(matrix(c(10, 8, 12, 9, 11, 10, 10, 7, 13), 3, 3, byrow = TRUE),
               c(9.7, 9.4, 8.3, 9.4, 10.1, 9.3, 8.9, 12.2, 10.4, 9.9, 10.4, 11.9, 8.6, 15.5, 16.8, 13.4, 8.1, 7.6,
                 13.5, 11.5, 11.3, 9.4, 13, 15.2, 15.2, 16.2, 10.5, 12.2, 13.1, 13.4, 12.8, 3.3, 15.4, 12, 11.4, 6.2,
                 13.6, 13, 10.4, 13, 9.8, 13.2, 9, 13.7, 13.5, 14.3, 15.4, 13, 12.4, 12, 16.1, 15, 16.7, 16.7, 18.3,
                 14.3, 17, 18.8, 10.8, 15.7, 7.4, 3.2, 10.8, 5.2, 3.2, 5.2, 13.5, 5.3, 12.1, 9.5, 13.2, 12.1, 12.1,
                 10.9, 11.9, 11.9, 11.3, 19.5, 24.5, 14, 15.9, 13.9, 23.8, 16.5, 12, 18, 16.6, 14.7, 17.6, 11.4))
  robust("unbalanced 3 x 3", u33)
  robust("unbalanced 3 x 3", u33, 0.2)
  levene("levene unbalanced 3 x 3", u33)

  # Levene's test with a cell of equal values.
  levene("levene with a constant cell", cells(matrix(c(4, 5, 4, 6), 2, 2, byrow = TRUE),
                                              c(5, 5, 5, 5, 1, 3, 6, 8, 2, 4, 7, 9, 3, 10, 12, 15, 11, 9, 14)))

  pairwise("pairwise u33", u33, "A")
  pairwise("pairwise u33", u33, "B")

  # The report test's unbalanced 2 x 3 (tests/oracles/twoway_unweighted_means.R, "unbalanced 2 x 3").
  u23 <- cells(matrix(c(3, 5, 2, 5, 3, 4), 2, 3, byrow = TRUE),
               c(4, 5, 6, 7, 8, 6, 9, 10, 3, 4, 6, 7, 8, 7, 9, 5, 6, 4, 8, 9, 10, 7))
  robust("unbalanced 2 x 3", u23)
  levene("levene unbalanced 2 x 3", u23)
  pairwise("pairwise u33 trimmed 0.2", u33, "A", 0.2)
  pairwise("pairwise u33 trimmed 0.2", u33, "B", 0.2)

  # Equal cell means, unequal spreads: only Levene's test marks it.
  twobytwo("levene only", matrix(5, 2, 2), c(9.9, 10, 10.1, 10, 10, 9.8, 10.2, 10, 9.9, 10.1, 5, 15, 10, 7, 13,
                                           4, 16, 10, 6, 14))
  # Found by a search: the ANOVA's A has p 0.080, Welch's test of A p 0.040, nothing else below .05.
  twobytwo("welch only", matrix(4, 3, 2), c(0, 0, 0, 1, 0, 0, 0, 1, 2, -1, -1, 5, 4, 0, 2, 1, 1, 2, 2, 6, 2, 1, 2, 2))
  # Likewise: the ANOVA's A has p 0.120, Welch's test of A p 0.073.
  twobytwo("welch at .08", matrix(4, 3, 2), c(1, 0, 1, 0, 0, 1, 0, -2, -7, -1, -2, 1, -6, 1, 0, 3, 0, 1, 0, 0, 2, 1, 2, 2))
  # Found by a search: only the ANOVA's interaction is significant (p 0.045).
  twobytwo("anova interaction only", matrix(3, 2, 2), c(1, 8, 9, 3, 3, 0, 1, 0, 0, 1, 7, 4))
}
