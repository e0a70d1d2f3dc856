# Reference figures for the rank-based ANOVA-type tests of k independent groups, computed from
# the published definitions and independently of the C++ engines:
#   - relative effects from pairwise probabilities theta(j, i) = P(Y_j < X_i) + P(Y_j = X_i)/2,
#     weighted by the sample sizes (p) or equally (psi);
#   - their covariance from the asymptotically equivalent sums of per-case influence terms,
#     cross-checked against the element-wise formulas of the placement variances;
#   - the statistic N e'Pe / tr(PV), Box's df tr(PV)^2 / tr(PVPV) and the Welch-type df;
#   - for two groups, the Brunner-Munzel statistic in its textbook form from ranks.
# Run: Rscript tests/stats/rank_engines_reference.R

# theta[j, i]: P(Y_j < X_i) + P(Y_j = X_i)/2 for Y_j from group j and X_i from group i.
pair_probabilities <- function(x, g, lv) {
  k <- length(lv)
  theta <- matrix(0.5, k, k)
  for (i in seq_len(k)) for (j in seq_len(k)) {
    xi <- x[g == lv[i]]; yj <- x[g == lv[j]]
    theta[j, i] <- mean(outer(yj, xi, "<") + 0.5 * outer(yj, xi, "=="))
  }
  theta
}

# Placements: P[c, j] = number of cases of group j below case c, ties counting one half, from the
# rank of the case in its own group and in its group joined with group j; 0 for its own group.
placements <- function(x, g, lv) {
  k <- length(lv)
  P <- matrix(0, length(x), k)
  for (i in seq_len(k)) for (j in seq_len(k)) if (i != j) {
    xi <- x[g == lv[i]]; xj <- x[g == lv[j]]
    P[g == lv[i], j] <- rank(c(xi, xj))[seq_along(xi)] - rank(xi)
  }
  P
}

rank_ats <- function(x, g, weighted) {
  lv <- sort(unique(g)); k <- length(lv); N <- length(x)
  n <- as.vector(table(factor(g, lv)))
  theta <- pair_probabilities(x, g, lv)
  effects <- if (weighted) as.vector(t(theta) %*% (n / N)) else colMeans(theta)
  if (weighted) {
    mean_ranks <- as.vector(tapply(rank(x), factor(g, lv), mean))
    stopifnot(isTRUE(all.equal(effects, (mean_ranks - 0.5) / N)))
  }

  P <- placements(x, g, lv)
  Y <- if (weighted) P else sweep(P, 2, n, "/")
  cc <- if (weighted) N else k
  A <- rowSums(Y)

  # Influence of each case on every effect: the effect of its own group moves with A, the others
  # against its placement among them.
  V <- matrix(0, k, k)
  for (gi in seq_len(k)) {
    rows <- g == lv[gi]
    U <- matrix(0, sum(rows), k)
    for (r in seq_len(k)) {
      U[, r] <- if (r == gi) A[rows] / (cc * n[gi])
                else -Y[rows, r] / (cc * if (weighted) n[r] else n[gi])
    }
    V <- V + n[gi] * cov(U)
  }
  V <- N * V

  # The same matrix element by element from the placement variances and covariances.
  C <- function(i, j) var(Y[g == lv[i], j]) / cc^2
  Cv <- function(i, j, l) cov(Y[g == lv[i], j], Y[g == lv[i], l]) / cc^2
  S2 <- sapply(seq_len(k), function(i) var(A[g == lv[i]])) / cc^2
  V2 <- matrix(0, k, k)
  for (i in seq_len(k)) for (j in seq_len(k)) {
    others <- setdiff(seq_len(k), c(i, j))
    if (i == j) {
      V2[i, i] <- if (weighted) N * (sum(sapply(setdiff(seq_len(k), i), function(l) n[l] * C(l, i))) / n[i] + S2[i]) / n[i]
                  else N * (sum(sapply(setdiff(seq_len(k), i), function(l) C(l, i) / n[l])) + S2[i] / n[i])
    } else if (weighted) {
      s <- sum(vapply(others, function(l) n[i] * Cv(i, j, l) + n[j] * Cv(j, i, l) - n[l] * Cv(l, i, j), 0))
      V2[i, j] <- -N * (s + n[i] * C(i, j) + n[j] * C(j, i)) / (n[i] * n[j])
    } else {
      s <- sum(vapply(others, function(l) Cv(i, j, l) / n[i] + Cv(j, i, l) / n[j] - Cv(l, i, j) / n[l], 0))
      V2[i, j] <- -N * (s + C(i, j) / n[i] + C(j, i) / n[j])
    }
  }
  stopifnot(isTRUE(all.equal(V, V2)))

  Pc <- diag(k) - matrix(1 / k, k, k)
  Q <- N * as.numeric(t(effects) %*% Pc %*% effects)
  PV <- Pc %*% V
  t1 <- sum(diag(PV)); t2 <- sum(diag(PV %*% PV))

  sigma2 <- S2
  m <- max(sigma2)
  if (any(sigma2 > 1e-7)) m <- min(sigma2[sigma2 > 1e-7])
  sigma2[sigma2 < 1e-7] <- m / 3
  w <- n / sigma2
  df2 <- (k^2 - 1) * 0.33333333 / sum((1 - w / sum(w))^2 / (n - 1))

  # Variance of the placements of the other groups' cases among group i.
  T2 <- sapply(seq_len(k), function(i) {
    y <- P[g != lv[i], i]
    ss <- sum((y - mean(y))^2)
    if (ss <= 1e-8) ss else ss / (N - n[i] - 1)
  })

  list(stat = Q / t1, df1 = t1^2 / t2, df2 = df2, effects = effects,
       rest = S2 * cc^2, group = T2)
}

brunner_munzel <- function(x1, x2) {
  n1 <- length(x1); n2 <- length(x2); N <- n1 + n2
  r <- rank(c(x1, x2)); r1 <- r[1:n1]; r2 <- r[-(1:n1)]
  s1 <- var(r1 - rank(x1)) / n2^2
  s2 <- var(r2 - rank(x2)) / n1^2
  se2 <- s1 / n1 + s2 / n2
  w <- (mean(r2) - mean(r1)) / N / sqrt(se2)
  list(stat = w^2, df = se2^2 / ((s1 / n1)^2 / (n1 - 1) + (s2 / n2)^2 / (n2 - 1)))
}

show <- function(label, v) cat(label, paste(sprintf("%.17g", v), collapse = ", "), "\n")

report <- function(title, values, codes) {
  cat("==", title, "\n")
  show("midranks", rank(values))
  for (weighted in c(TRUE, FALSE)) {
    r <- rank_ats(rank(values), codes, weighted)
    cat(if (weighted) "-- weighted\n" else "-- unweighted\n")
    show("stat", r$stat); show("df1", r$df1); show("df2", r$df2); show("effects", r$effects)
    if (weighted) { show("rest", r$rest); show("group", r$group) }
  }
}

three <- list(c(1, 3, 3, 5, 8, 9), c(2, 4, 4, 6, 7, 10, 12), c(5, 8, 11, 13, 13, 14, 15, 16))
report("three groups, codes 2 5 9", unlist(three), rep(c(2, 5, 9), lengths(three)))

constant <- list(c(3, 3, 3, 3), c(1, 2, 4, 5, 6), c(2, 5, 7, 8, 9, 10))
report("three groups, the first constant", unlist(constant), rep(1:3, lengths(constant)))

two <- list(c(1, 2, 2, 4, 6, 7), c(3, 5, 5, 8, 9, 10, 11))
report("two groups", unlist(two), rep(1:2, lengths(two)))
bm <- brunner_munzel(two[[1]], two[[2]])
cat("-- Brunner-Munzel\n"); show("stat", bm$stat); show("df", bm$df)
