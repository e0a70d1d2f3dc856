# Matrices written for the program's factor modules: a line of the quoted column names, then per
# row its quoted name, a TAB and the values TAB-separated at full precision ("%.17g", a decimal
# point), NA where a figure is undefined. A vector is written as a matrix of one column.

tesmora_write_matrix <- function(m, file) {
  m <- as.matrix(unclass(m))
  if (is.null(colnames(m))) colnames(m) <- paste0("V", seq_len(ncol(m)))
  if (is.null(rownames(m))) rownames(m) <- seq_len(nrow(m))
  cells <- matrix(sprintf("%.17g", as.numeric(m)), nrow = nrow(m))
  cells[is.na(m)] <- "NA"
  rows <- vapply(seq_len(nrow(m)), function(i) paste(cells[i, ], collapse = "\t"), "")
  writeLines(c(paste0('"', colnames(m), '"', collapse = "\t"), paste0('"', rownames(m), '"\t', rows)), file)
}

# Reliability of the columns of d taken as the items of one scale, printed as R prints a number
# ("[1] " and the figure at full precision, NA where it cannot be computed): "alpha", Cronbach's
# alpha and the bounds of its interval for parallel items (Feldt's F interval), then "omega",
# McDonald's omega of a one-factor model (lavaan, estimator MLR, missing = "ml") and the bounds of
# its Wald interval; NA when lavaan found no solution.
tesmora_reliability <- function(d, level = 0.95) {
  shown <- function(x) cat("[1] ", if (is.na(x)) "NA" else sprintf("%.17g", x), "\n", sep = "")
  x <- as.data.frame(d)
  k <- ncol(x)
  names(x) <- paste0("i", seq_len(k))
  x <- x[stats::complete.cases(x), , drop = FALSE]
  n <- nrow(x)
  s <- stats::cov(x)
  a <- k / (k - 1) * (1 - sum(diag(s)) / sum(s))
  tail <- (1 - level) / 2
  bounds <- 1 - (1 - a) * stats::qf(c(1 - tail, tail), n - 1, (n - 1) * (k - 1))
  omega <- c(NA, NA, NA)
  if (requireNamespace("lavaan", quietly = TRUE)) {
    loadings <- paste0("l", seq_len(k), "*", names(x), collapse = " + ")
    errors <- paste0(names(x), " ~~ e", seq_len(k), "*", names(x))
    total <- paste0("(", paste0("l", seq_len(k), collapse = " + "), ")^2")
    model <- c(paste("f =~", loadings), errors,
               paste0("omega := ", total, " / (", total, " + ", paste0("e", seq_len(k), collapse = " + "), ")"))
    omega <- tryCatch({
      fit <- lavaan::cfa(model, data = x, estimator = "MLR", missing = "ml", std.lv = TRUE)
      if (!isTRUE(lavaan::lavInspect(fit, "converged"))) stop("lavaan found no solution")
      pe <- lavaan::parameterEstimates(fit, level = level)
      unlist(pe[pe$op == ":=", c("est", "ci.lower", "ci.upper")])
    }, error = function(e) c(NA, NA, NA))
  }
  print("alpha")
  for (v in c(a, bounds)) shown(v)
  print("omega")
  for (v in omega) shown(v)
}
