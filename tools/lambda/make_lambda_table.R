# Writes resources/stattab/lambda.txt: 72 rows of skewness, kurtosis (not excess) and the four
# lambdas of the generalised lambda distribution in its percentile form,
#   Q(u) = lambda1 + (u^lambda3 - (1 - u)^lambda4) / lambda2,
# each fitted by moments to mean 0, variance 1 and the row's skewness and kurtosis.
# Run from the repository root: Rscript tools/lambda/make_lambda_table.R

# The raw moments' building blocks of Q(u) without lambda1 and lambda2.
gld_moments <- function(l3, l4) {
  A <- 1 / (1 + l3) - 1 / (1 + l4)
  B <- 1 / (1 + 2 * l3) + 1 / (1 + 2 * l4) - 2 * beta(1 + l3, 1 + l4)
  C <- 1 / (1 + 3 * l3) - 1 / (1 + 3 * l4) - 3 * beta(1 + 2 * l3, 1 + l4) + 3 * beta(1 + l3, 1 + 2 * l4)
  D <- 1 / (1 + 4 * l3) + 1 / (1 + 4 * l4) - 4 * beta(1 + 3 * l3, 1 + l4) +
    6 * beta(1 + 2 * l3, 1 + 2 * l4) - 4 * beta(1 + l3, 1 + 3 * l4)
  v <- B - A^2
  list(A = A, v = v,
       skew = (C - 3 * A * B + 2 * A^3) / v^1.5,
       kurt = (D - 4 * A * C + 6 * A^2 * B - 3 * A^4) / v^2)
}

# lambda3 and lambda4 (both above -1/4, the same sign) whose skewness and kurtosis are the ones
# asked for; NULL when no start reaches them.
fit_row <- function(s, k) {
  loss <- function(p) {
    if (min(p) <= -0.24 || (p[1] * p[2] < 0)) return(1e10)
    m <- gld_moments(p[1], p[2])
    if (!is.finite(m$skew) || !is.finite(m$kurt) || m$v <= 0) return(1e10)
    # With both lambdas negative lambda2 is negative too, which turns the third moment round.
    skew <- if (p[1] < 0) -m$skew else m$skew
    (skew - s)^2 + (m$kurt - k)^2
  }
  starts <- list(c(0.13, 0.13), c(0.05, 0.3), c(0.02, 0.5), c(1, 1), c(0.5, 2), c(0.01, 1), c(0.1, 5),
                 c(-0.05, -0.05), c(-0.1, -0.15), c(-0.05, -0.2), c(-0.15, -0.2), c(-0.02, -0.1), c(-0.2, -0.22))
  best <- NULL
  for (start in starts) {
    fit <- optim(start, loss, method = "Nelder-Mead", control = list(reltol = 1e-16, maxit = 20000))
    fit <- optim(fit$par, loss, method = "Nelder-Mead", control = list(reltol = 1e-16, maxit = 20000))
    if (is.null(best) || fit$value < best$value) best <- fit
  }
  if (best$value > 1e-10) return(NULL)
  l3 <- best$par[1]; l4 <- best$par[2]
  m <- gld_moments(l3, l4)
  l2 <- sqrt(m$v)
  if (l3 < 0) l2 <- -l2  # both lambdas negative: lambda2 negative keeps Q increasing
  c(s, k, -m$A / l2, l2, l3, l4)
}

# Eight kurtoses per skewness, spread over the range that the distribution reaches.
skews <- seq(0, 2, by = 0.25)
rows <- list()
for (s in skews) {
  grid <- round(seq(max(1.8, s^2 + 1.8), 15.8, length.out = 40), 2)
  feasible <- Filter(Negate(is.null), lapply(grid, function(k) fit_row(s, k)))
  if (length(feasible) < 8) stop(sprintf("only %d feasible kurtoses for skewness %.2f", length(feasible), s))
  rows <- c(rows, feasible[round(seq(1, length(feasible), length.out = 8))])
}
table <- do.call(rbind, rows)
stopifnot(nrow(table) == 72)
lines <- apply(table, 1, function(r) paste(formatC(r, digits = 10, format = "f"), collapse = " "))
writeLines(lines, "resources/stattab/lambda.txt")
