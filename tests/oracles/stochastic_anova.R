# The stochastic-dominance (rank) ANOVA of a two-way layout of independent samples, written from
# its defining formulas, as the reference for the program's engine:
#   - placements P[t, m]: the number of values of cell m below value t, values within 1e-7 of it
#     counting one half;
#   - relative effects p_k = (n_k / 2 + mean over cell k of the placements among the other cells) / N,
#     which equal (tapply(rank(y), cell, mean) - 0.5) / N;
#   - the covariance V of the effects from the placement variances tau2 and covariances C;
#   - contrast matrices as Kronecker products of centring and averaging matrices;
#   - F = N p'Tp / tr(TV) and df1 = tr(TV)^2 / tr(TVTV), raised to 1 (F = 0 when the quadratic
#     form vanishes, 99 when the trace does; df1 = K - 1 then).
# Run: Rscript tests/oracles/stochastic_anova.R   prints the reference layouts' figures; sourced,
# it only defines its functions (bench/vs_r.R rank times them with placements from rank()).

tie_tolerance <- 1e-7

placements <- function(y, cell, K) {
  P <- matrix(0, length(y), K)
  for (m in seq_len(K)) {
    ys <- sort(y[cell == m])
    below <- findInterval(y - tie_tolerance, ys)
    upto <- findInterval(y + tie_tolerance, ys, left.open = TRUE)
    P[, m] <- below + 0.5 * (upto - below)
  }
  P
}

# C[[k]][m, l]: covariance over the values of cell k of their placements in cells m and l, / N^2.
placement_covariances <- function(P, cell, K, N) lapply(seq_len(K), function(k) cov(P[cell == k, , drop = FALSE]) / N^2)

# V element by element, the sums over the third cell l written out.
covariance_literal <- function(C, sigma2, n, N) {
  K <- length(n)
  tau2 <- function(k, m) C[[k]][m, m]
  V <- matrix(0, K, K)
  for (k in seq_len(K)) {
    V[k, k] <- (N / n[k]) * (sigma2[k] + sum(sapply(setdiff(seq_len(K), k), function(m) n[m] * tau2(m, k))) / n[k])
    for (m in setdiff(seq_len(K), k)) {
      s <- 0
      for (l in setdiff(seq_len(K), c(k, m))) s <- s + n[k] * C[[k]][m, l] + n[m] * C[[m]][k, l] - n[l] * C[[l]][k, m]
      V[k, m] <- -N * (s + n[k] * tau2(k, m) + n[m] * tau2(m, k)) / n[k] / n[m]
    }
  }
  V
}

# The same V by vectorised sums: the sums over l folded into row sums and an n-weighted sum of the C.
covariance_vectorised <- function(C, sigma2, n, N) {
  K <- length(n)
  own <- t(sapply(C, diag))                              # own[k, m] = tau2(k, m)
  with_own <- t(sapply(seq_len(K), function(k) C[[k]][, k]))  # with_own[k, m] = C[[k]][m, k]
  row_sum <- t(sapply(C, rowSums))                       # row_sum[k, m] = sum over l of C[[k]][m, l]
  weighted <- Reduce(`+`, Map(`*`, C, n))                # sum over l of n_l C[[l]]
  third <- n * (row_sum - with_own - own)                # n_k times the sum over l != k, m of C[[k]][m, l]
  s <- third + t(third) - (weighted - n * with_own - t(n * with_own))
  V <- -N * (s + n * own + t(n * own)) / outer(n, n)
  diag(V) <- (N / n) * (sigma2 + colSums(n * own - diag(diag(own) * n)) / n)
  V
}

stochastic_anova <- function(y, A, B, a, b, covariance = covariance_literal, place = placements) {
  K <- a * b; N <- length(y)
  cell <- (A - 1) * b + B
  n <- tabulate(cell, K)
  P <- place(y, cell, K)
  others <- rowSums(P) - P[cbind(seq_len(N), cell)]
  p <- as.vector((n / 2 + tapply(others, factor(cell, levels = 1:K), mean)) / N)
  sigma2 <- as.vector(tapply(others, factor(cell, levels = 1:K), var)) / N^2
  V <- covariance(placement_covariances(P, cell, K, N), sigma2, n, N)
  contrasts <- list(A = kronecker(diag(a) - 1 / a, matrix(1 / b, b, b)),
                    B = kronecker(matrix(1 / a, a, a), diag(b) - 1 / b),
                    AB = kronecker(diag(a) - 1 / a, diag(b) - 1 / b))
  tests <- t(sapply(contrasts, function(Tm) {
    TV <- Tm %*% V
    trace <- sum(diag(TV))
    form <- N * drop(t(p) %*% Tm %*% p)
    if (form < 1e-6) return(c(F = 0, df1 = K - 1))
    if (trace < 1e-6) return(c(F = 99, df1 = K - 1))
    c(F = form / trace, df1 = max(1, trace^2 / sum(TV * t(TV))))
  }))
  list(p = p, F = tests[, "F"], df1 = tests[, "df1"], df2 = N - K)
}

# Cells given row by row.
layout <- function(cells, a, b) {
  k <- rep(seq_along(cells), lengths(cells))
  list(y = unlist(cells), A = (k - 1) %/% b + 1, B = (k - 1) %% b + 1, a = a, b = b)
}

print_layout <- function(title, d) {
  r <- stochastic_anova(d$y, d$A, d$B, d$a, d$b)
  v <- stochastic_anova(d$y, d$A, d$B, d$a, d$b, covariance_vectorised)
  stopifnot(isTRUE(all.equal(r, v, tolerance = 1e-12)))
  ranks <- (tapply(rank(d$y), (d$A - 1) * d$b + d$B, mean) - 0.5) / length(d$y)
  stopifnot(isTRUE(all.equal(as.vector(ranks), r$p)))
  cat(title, "\n")
  cat(sprintf("  p   %s\n", paste(sprintf("%.10f", r$p), collapse = " ")))
  cat(sprintf("  F   %s\n", paste(sprintf("%.10f", r$F), collapse = " ")))
  cat(sprintf("  df1 %s\n", paste(sprintf("%.10f", r$df1), collapse = " ")))
  cat(sprintf("  df2 %d\n", r$df2))
}

if (sys.nframe() == 0) {
  print_layout("equal values", layout(rep(list(c(2, 2, 2)), 4), 2, 2))
  print_layout("{1,2,3} {4,5,6} in both rows", layout(list(1:3, 4:6, 1:3, 4:6), 2, 2))
  print_layout("6 replaced by 7", layout(list(1:3, 4:6, 1:3, c(4, 5, 7)), 2, 2))
  print_layout("2 x 3, N = 24", layout(list(1:4, 2:5, 3:6, c(1, 3, 5, 7), c(2, 2, 3, 3), 6:9), 2, 3))
  print_layout("non-integer with ties, 3 x 2",
               layout(list(c(1.2, 1.5, 2.25, 2.25), c(1.5, 3.1, 3.1, 4.7), c(0.3, 1.2, 1.2),
                           c(2.25, 2.6, 5.05, 6.1), c(1.5, 1.55, 2.6), c(3.1, 4.7, 4.7, 7.35, 0.3)), 3, 2))
}
