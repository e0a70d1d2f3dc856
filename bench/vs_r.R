# R's side of the comparisons in bench/*_vs_r.sh, and their summary. Each side prints a result
# record of "key value" lines: seconds (and seconds2 for a second run), cpu_seconds (cpu_seconds2),
# threads (those R's side was given), peak_mb, cases and the figures that tell that both sides
# read and computed the same (n.<j>, mean.<j>, sd.<j>, se.<j>, levene.<j>).
#   Rscript vs_r.R read fread|fread8|read.delim|read.csv|read.csv2|read_por|read_sav|read.xlsx file [sep dec]
#   Rscript vs_r.R write fwrite|fwrite8|write.table csv-file out-file
#   Rscript vs_r.R describe basic|detailed|pairwise file
#   Rscript vs_r.R recode file
#   Rscript vs_r.R oneway file
#   Rscript vs_r.R icc rows rowsum|lm
#   Rscript vs_r.R twoway rows
#   Rscript vs_r.R robust rows oracle-script
#   Rscript vs_r.R mixed rows
#   Rscript vs_r.R twin file
#   Rscript vs_r.R separate file out-file time-points measures threads
#   Rscript vs_r.R repeated rows rowRanks|friedman.test
#   Rscript vs_r.R residue file brute|kd_tree
#   Rscript vs_r.R densepoint file linear|kdtree
#   Rscript vs_r.R bivariate file
#   Rscript vs_r.R corrmatrix file pearson|spearman|kendall
#   Rscript vs_r.R rank layout-file oracle-script
#   Rscript vs_r.R itemanalysis file cov|psych
#   Rscript vs_r.R statfunc file mean|sd|median rows|apply
#   Rscript vs_r.R cfa file pruned|all
#   Rscript vs_r.R exacon file tabulate|table
#   Rscript vs_r.R distmatrix file
#   Rscript vs_r.R silhouette file
#   Rscript vs_r.R patterns file N|table
#   Rscript vs_r.R hcluster file
#   Rscript vs_r.R relocate file
#   Rscript vs_r.R validation file
#   Rscript vs_r.R sort file data.table|base
#   Rscript vs_r.R keymerge working-file added-file data.table|base
#   Rscript vs_r.R addcases working-file added-file data.table|base
#   Rscript vs_r.R ranksum repetitions coin|pwilcox
#   Rscript vs_r.R crosstab repetitions
#   Rscript vs_r.R regression file
#   Rscript vs_r.R pca file out-file
#   Rscript vs_r.R summary dir "title" ours r-side...
# A record of side S from round i lies in dir/S.i.

emit <- function(key, value, digits = 17) cat(key, " ", format(value, digits = digits), "\n", sep = "")

# Runs expr where the caller wrote it (its assignments stay there) and prints its wall seconds,
# its CPU seconds and the threads the computation was given: R's own functions, with R's
# reference BLAS, run on one; data.table's on its nThread.
timed <- function(expr, threads = 1, key = "seconds") {
  t <- system.time(expr)
  emit(key, t[["elapsed"]], 6)
  emit(paste0("cpu_", key), t[["user.self"]] + t[["sys.self"]], 6)
  if (key == "seconds") emit("threads", threads)
}

peak_mb <- function() {
  status <- readLines("/proc/self/status")
  as.numeric(gsub("[^0-9]", "", status[grepl("^VmHWM", status)])) / 1024
}

# The record of a side that fits models: its seconds and peak memory, the cases of the table d
# and the figure r2 of every model (r.1, r.2, ...).
emit_models <- function(seconds, d, r2) {
  emit("seconds", seconds, 6)
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(d))
  for (k in seq_along(r2)) emit(paste0("r.", k), r2[k])
}

emit_columns <- function(d) {
  emit("cases", nrow(d))
  for (j in seq_along(d)) {
    emit(paste0("mean.", j), mean(d[[j]], na.rm = TRUE))
    emit(paste0("sd.", j), sd(d[[j]], na.rm = TRUE))
  }
}

fread1 <- function(path, sep = "auto", dec = ".") data.table::fread(path, sep = sep, dec = dec, nThread = 1)

# What the program's basic table shows of each variable: cases, mean, SD, relative SD, extremes
# and their z values.
basic <- function(d) {
  lapply(d, function(x) {
    x <- x[!is.na(x)]
    m <- mean(x); s <- sd(x); lo <- min(x); hi <- max(x)
    c(n = length(x), mean = m, sd = s, rel = s / m, min = lo, max = hi, zmin = (lo - m) / s, zmax = (hi - m) / s)
  })
}

# What a row of the program's detailed table shows: cases, median, mean, standard error, 95%
# confidence limits, skewness G1 and excess kurtosis G2 with their normal-approximation p.
# Powers as products: R's e^3 calls pow() for every value and takes twice as long.
detailed <- function(d) {
  lapply(d, function(x) {
    x <- x[!is.na(x)]
    n <- length(x); m <- mean(x); s <- sd(x); se <- s / sqrt(n)
    h <- qt(0.975, n - 1) * se
    e <- x - m; e2 <- e * e; m2 <- sum(e2); m3 <- sum(e2 * e); m4 <- sum(e2 * e2)
    g1 <- n * m3 / ((n - 1) * (n - 2) * s^3)
    g2 <- (n * (n + 1) * m4 - 3 * (n - 1) * m2^2) / ((n - 1) * (n - 2) * (n - 3) * s^4)
    c(n = n, median = median(x), mean = m, se = se, lower = m - h, upper = m + h,
      skew = g1, pskew = 2 * pnorm(-abs(g1 / sqrt(6 / n))), kurt = g2, pkurt = 2 * pnorm(-abs(0.5 * g2 / sqrt(6 / n))))
  })
}

# fread8 is data.table::fread on 8 threads.
read_side <- function(reader, path, sep, dec) {
  threads <- if (reader == "fread8") 8 else 1
  read <- switch(reader,
    fread = , fread8 = function() data.table::fread(path, sep = sep, dec = dec, nThread = threads),
    read.delim = function() read.delim(path),
    read.csv = function() read.csv(path),
    read.csv2 = function() read.csv2(path),
    read_por = function() as.data.frame(lapply(haven::read_por(path), as.numeric)),
    read_sav = function() as.data.frame(lapply(haven::read_sav(path), as.numeric)),
    read.xlsx = function() openxlsx::read.xlsx(path),
    stop("unknown reader ", reader))
  timed(d <- read(), threads)
  emit("peak_mb", peak_mb(), 6)
  emit_columns(d)
}

# The CSV read untimed, then its columns written as text with blanks between them by
# data.table::fwrite on 1 thread, fwrite8 on 8, or write.table: the time of the write alone.
write_side <- function(writer, path, out) {
  d <- fread1(path)
  threads <- if (writer == "fwrite8") 8 else 1
  write <- switch(writer,
    fwrite = , fwrite8 = function() data.table::fwrite(d, out, sep = " ", na = "", col.names = FALSE, nThread = threads),
    write.table = function() utils::write.table(d, out, sep = " ", quote = FALSE, row.names = FALSE, col.names = FALSE, na = ""),
    stop("unknown writer ", writer))
  timed(write(), threads)
  emit("peak_mb", peak_mb(), 6)
  emit_columns(d)
}

# What DESCRIBE reports of each variable on its valid values, and the pairwise correlations.
pairwise_side <- function(path) {
  d <- as.matrix(fread1(path))
  timed({
    n <- colSums(!is.na(d)); m <- colMeans(d, na.rm = TRUE); s <- apply(d, 2, sd, na.rm = TRUE)
    r <- cor(d, use = "pairwise.complete.obs")
  })
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(d))
  for (j in seq_along(m)) { emit(paste0("n.", j), n[[j]]); emit(paste0("mean.", j), m[[j]]); emit(paste0("sd.", j), s[[j]]) }
  for (j in 2:min(8, ncol(d))) emit(paste0("r.", j), r[1, j])
}

describe_side <- function(kind, path) {
  if (kind == "pairwise") return(pairwise_side(path))
  d <- fread1(path)
  compute <- if (kind == "basic") basic else detailed
  timed(r <- compute(d))
  timed(r <- compute(d), key = "seconds2")
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(d))
  keys <- if (kind == "basic") c("n", "mean", "sd") else c("n", "mean", "se")
  for (j in seq_along(r)) for (k in keys) emit(paste0(k, ".", j), r[[j]][[k]])
}

# The trimmed-means F of the groups of y (20% cut from each end of each group) and its df.
trimmed_f <- function(y, g) {
  s <- lapply(split(y, g), function(x) {
    x <- sort(x); n <- length(x); k <- floor(0.2 * n + 1e-8); h <- n - 2 * k
    w <- c(rep(x[k + 1], k), x[(k + 1):(n - k)], rep(x[n - k], k))
    c(h = h, tm = mean(x[(k + 1):(n - k)]), d = (n - 1) * var(w) / (h * (h - 1)))
  })
  s <- do.call(rbind, s); k <- nrow(s); w <- 1 / s[, "d"]; u <- sum(w); t <- sum(w * s[, "tm"]) / u
  a <- sum(w * (s[, "tm"] - t)^2) / (k - 1); b <- sum((1 - w / u)^2 / (s[, "h"] - 1))
  a / (1 + 2 * (k - 2) * b / (k^2 - 1))
}

# bench/oneway_bench.cpp's run with --full: as below, and per dependent both oneway.test forms, the
# trimmed-means F and anova(lm(y ~ x + factor(g))) with v9 as x; their statistics are the check
# figures anova.j, welch.j, ft.j and ancova.j.
oneway_full_side <- function(path) {
  suppressMessages(library(car))
  dependents <- c("v3", "v4", "v5", "v19", "v20")
  timed({
    d <- fread1(path)
    g <- cut(d$v2, breaks = seq(0, 120, 12), include.lowest = TRUE, labels = FALSE)
    x <- d$v9
    r <- lapply(dependents, function(v) {
      y <- d[[v]]; ok <- !is.na(y) & !is.na(g); okx <- ok & !is.na(x)
      list(anova = oneway.test(y ~ factor(g), var.equal = TRUE)$statistic,
           welch = oneway.test(y ~ factor(g), var.equal = FALSE)$statistic,
           levene = leveneTest(y ~ factor(g), center = mean),
           ft = trimmed_f(y[ok], g[ok]),
           ancova = anova(lm(y[okx] ~ x[okx] + factor(g[okx])))[2, "F value"])
    })
  })
  emit("peak_mb", peak_mb(), 6)
  emit("cases", sum(!is.na(d[[dependents[1]]]) & !is.na(g)))
  for (j in seq_along(r)) for (key in c("anova", "welch", "ft", "ancova")) emit(paste0(key, ".", j), r[[j]][[key]])
}

# bench/oneway_bench.cpp's run: v3, v4, v5, v19, v20 over the groups of v2 cut at 0, 12, ..., 120.
# Timed: the read and, per dependent, tapply means and SDs and car::leveneTest. The check figure
# levene.j is the Levene F the run prints: Welch-type for unequal group sizes.
oneway_side <- function(path) {
  suppressMessages(library(car))
  timed({
    d <- fread1(path)
    g <- cut(d$v2, breaks = seq(0, 120, 12), include.lowest = TRUE, labels = FALSE)
    r <- lapply(c("v3", "v4", "v5", "v19", "v20"), function(v) {
      y <- d[[v]]
      list(n = tapply(y, g, function(x) sum(!is.na(x))), mean = tapply(y, g, mean, na.rm = TRUE),
           sd = tapply(y, g, sd, na.rm = TRUE), levene = leveneTest(y ~ factor(g), center = mean))
    })
  })
  emit("peak_mb", peak_mb(), 6)
  for (j in seq_along(r)) {
    y <- d[[c("v3", "v4", "v5", "v19", "v20")[j]]]
    ok <- !is.na(y) & !is.na(g)
    if (j == 1) emit("cases", sum(ok))
    w <- oneway.test(abs(y[ok] - ave(y[ok], g[ok])) ~ factor(g[ok]), var.equal = FALSE)$statistic
    emit(paste0("levene.", j), if (length(unique(table(g[ok]))) == 1) r[[j]]$levene[1, 2] else w)
    for (k in seq_along(r[[j]]$n)) for (key in c("n", "mean", "sd")) emit(paste0(key, ".", j, "_", k), r[[j]][[key]][[k]])
  }
}

# The rules of bench/recode_bench.cpp as an ifelse chain: (a) 1 -> 10, (c) 2 ... 50 -> 20,
# (d) minimum ... 0 -> 30, (f) Else -> 40, the bounds compared with numbers rounded to four
# decimals; a missing value stays missing. Applied to the first 5 columns.
recode_side <- function(path) {
  d <- fread1(path)
  chain <- function(x) {
    n <- round(x, 4)
    ifelse(is.na(x), NA, ifelse(x == 1, 10, ifelse(n >= 2 & n <= 50, 20, ifelse(n <= 0, 30, 40))))
  }
  timed(r <- lapply(d[, 1:5], chain))
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(d))
  for (j in seq_along(r)) emit(paste0("mean.", j), mean(r[[j]], na.rm = TRUE))
}

# bench/icc_bench.cpp's ratings: five scales, a case code of 100 cases and conditional groups of
# 20,000 rows, made before the clock starts; then one-way ANOVA of each scale by case per group:
# "rowsum" from the cases' sums of rowsum(), "lm" by anova(lm(rating ~ case)).
icc_side <- function(rows, way) {
  row <- seq_len(rows)
  code <- (row - 1) %% 100 + 1
  wave <- (row - 1) %/% 20000 + 1
  ratings <- lapply(1:5, function(v) code %% 10 + (row * 31 + v * 17) %% 7)
  one_way <- switch(way,
    rowsum = function(x, case) {
      n <- tabulate(case); N <- length(x); k <- length(n)
      between <- sum(rowsum(x, case)^2 / n)
      c((between - sum(x)^2 / N) / (k - 1), (sum(x * x) - between) / (N - k))
    },
    lm = function(x, case) anova(lm(x ~ case))[["Mean Sq"]],
    stop("unknown way ", way))
  compute <- function() {
    squares <- list()
    for (g in unique(wave)) {
      inside <- wave == g
      case <- factor(code[inside])
      for (v in 1:5) squares[[length(squares) + 1]] <- one_way(ratings[[v]][inside], case)
    }
    squares
  }
  timed(r <- compute())
  emit("peak_mb", peak_mb(), 6)
  emit("cases", as.integer(rows))
  for (k in seq_along(r)) {
    emit(paste0("msb.", k), r[[k]][1])
    emit(paste0("msw.", k), r[[k]][2])
  }
}

# bench/twoway_bench.cpp's table: 20 dependent variables y, factors a (2 groups) and b (5 groups
# of unequal sizes) and conditional groups (wave) of 20,000 rows.
twoway_table <- function(rows) {
  row <- seq_len(rows)
  a <- ifelse(row %% 3 == 0, 2, 1)
  b <- ((row * 13) %% 17) %% 5 + 1
  list(a = a, b = b, wave = (row - 1) %/% 20000 + 1,
       y = lapply(1:20, function(v) (row * (v + 24) + v * 17) %% 23 + ifelse(a == 2, v %% 3, 0) * b))
}

# The table made before the clock starts, then analyse(x, A, B) of every group and variable; the
# error df and mean square and the F of A:B of each analysis's $anova, and its Levene F if any.
twoway_runs <- function(rows, analyse) {
  d <- twoway_table(rows)
  compute <- function() {
    results <- list()
    for (g in unique(d$wave)) {
      inside <- d$wave == g
      A <- factor(d$a[inside]); B <- factor(d$b[inside])
      for (v in 1:20) results[[length(results) + 1]] <- analyse(d$y[[v]][inside], A, B)
    }
    results
  }
  timed(r <- compute())
  emit("peak_mb", peak_mb(), 6)
  emit("cases", as.integer(rows))
  for (k in seq_along(r)) {
    emit(paste0("anova.fab.", k), r[[k]]$anova["A:B", "F value"])
    emit(paste0("anova.dfe.", k), r[[k]]$anova["Residuals", "Df"])
    emit(paste0("anova.mse.", k), r[[k]]$anova["Residuals", "Mean Sq"])
    if (!is.null(r[[k]]$levene)) emit(paste0("levene.f.", k), r[[k]]$levene[1, "F value"])
  }
}

# anova(lm(y ~ A * B)) per group and variable.
twoway_side <- function(rows) twoway_runs(rows, function(x, A, B) list(anova = anova(lm(x ~ A * B))))

# The same analysis with the sections the program adds with 20% trimming, as the oracle script
# tests/oracles/twoway_robust.R computes them: the Levene test of the cells
# anova(lm(abs(y - ave(y, cell)) ~ cell)); on the cell means and again on the trimmed ones Welch's
# tests of the main effects, Johansen's test of the interaction (closed form and from the weighted
# fit of the additive model) and the pairwise comparisons of the levels of a main effect whose
# Welch test has p below 0.10.
robust_side <- function(rows, oracle) {
  source(oracle)
  twoway_runs(rows, function(x, A, B) {
    d <- data.frame(A = A, B = B, y = x)
    sections <- function(trim) {
      tests <- robust_tests(d, trim)
      for (by in c("A", "B")) {
        if (tests[[paste0("welch", by)]][["p"]] < 0.10) tests[[paste0("pairs", by)]] <- pairwise_tests(d, by, trim)
      }
      tests
    }
    list(anova = anova(lm(y ~ A * B, d)), levene = anova(lm(abs(y - ave(y, A, B)) ~ interaction(A, B), d)),
         plain = sections(0), trimmed = sections(0.2))
  })
}

# bench/mixed_bench.cpp's table: eight trials, three groups of unequal size and conditional groups
# of 20,000 rows, made before the clock starts; then per group the strata of
# summary(aov(y ~ g * trial + Error(id/trial), long)) and the Geisser-Greenhouse epsilon of
# stats:::sphericity(SSD(lm(Y ~ g)), X = ~1). aov's Error(id/trial) would build a model matrix of
# 20,000 case columns (tens of GB per group), so its two strata are fitted as aov fits them: the
# cases stratum on the case totals, the within stratum on each value's deviation from its case mean.
mixed_side <- function(rows) {
  row <- seq_len(rows)
  r9 <- row %% 9
  g <- ifelse(r9 < 2, 1, ifelse(r9 < 5, 2, 3))
  wave <- (row - 1) %/% 20000 + 1
  Y <- sapply(1:8, function(t) (row * 31 + t * 17 + g * 5) %% 13 + (row %% 5) + t %/% 2 + g)
  compute <- function() {
    out <- list()
    for (w in unique(wave)) {
      inside <- wave == w
      y <- Y[inside, , drop = FALSE]; gw <- factor(g[inside]); n <- nrow(y); v <- ncol(y)
      G <- nlevels(gw)
      between <- anova(lm(rowMeans(y) ~ gw))
      trial <- factor(rep(1:v, each = n)); gl <- rep(gw, v)
      within <- anova(lm(as.vector(y - rowMeans(y)) ~ trial + gl:trial))
      # The deviations carry no groups effect; lm counts its columns among the interaction's.
      out[[length(out) + 1]] <- c(g = between[1, "Mean Sq"] * v, e1 = between[2, "Mean Sq"] * v,
                                  gt = within[2, "Sum Sq"] / ((G - 1) * (v - 1)),
                                  e2 = within[3, "Sum Sq"] / ((n - G) * (v - 1)),
                                  gg = min(stats:::sphericity(SSD(lm(y ~ gw)), X = ~1)$GG.eps, 1))
    }
    out
  }
  timed(r <- compute())
  emit("peak_mb", peak_mb(), 6)
  emit("cases", as.integer(rows))
  for (k in seq_along(r)) for (key in names(r[[k]])) emit(paste0("anova.", k, ".", key), r[[k]][[key]])
}

# The statistic of every case across all columns, as the statistical-function dialog computes it.
# "rows": rowMeans and matrixStats::rowSds and rowMedians; "apply": apply(x, 1, f).
statfunc_side <- function(path, kind, way) {
  d <- fread1(path)
  x <- as.matrix(d)
  f <- switch(way,
    rows = switch(kind, mean = rowMeans, sd = matrixStats::rowSds, median = matrixStats::rowMedians),
    apply = function(x, na.rm) apply(x, 1, get(kind), na.rm = na.rm),
    stop("unknown way ", way))
  timed(r <- f(x, na.rm = TRUE))
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(d))
  emit("mean.1", mean(r, na.rm = TRUE))
}

# bench/cfa_bench.cpp's run: the configurations of all columns (values 1..10). Timed: the
# margins by table, the observed configurations and their E from the margins, the unobserved
# configurations whose E exceeds 0.5, pbinom (pnorm from E = 40 on) for every observed
# configuration and every unobserved one whose continuity-corrected z exceeds 0.2, and
# p.adjust(p, "holm"). The unobserved ones with E above 0.5 come, "pruned", from crossing the
# variables one by one and dropping the partial configurations whose E is at most 0.5 already
# (the margins, at most 1, only lessen it), or, "all", from E of every possible configuration as
# the outer product of the margins. The check figures: n.tested and cfg.<configuration>, its E;
# the tenth value shows as "A".
cfa_side <- function(path, way) {
  d <- as.matrix(fread1(path))
  timed({
    N <- nrow(d)
    place <- 10^(seq_len(ncol(d)) - 1)
    levels <- lapply(seq_len(ncol(d)), function(j) sort(unique(d[, j])))
    margins <- lapply(seq_len(ncol(d)), function(j) as.vector(table(d[, j])) / N)
    positions <- sapply(seq_len(ncol(d)), function(j) match(d[, j], levels[[j]]))
    index <- 1 + as.vector((positions - 1) %*% place)
    counts <- table(index)
    observed <- as.numeric(names(counts))
    e_observed <- N
    for (j in seq_along(margins)) e_observed <- e_observed * margins[[j]][(observed - 1) %/% place[j] %% 10 + 1]
    large <- switch(way,
      pruned = {
        E <- N; i <- 1
        for (j in seq_along(margins)) {
          E <- outer(E, margins[[j]]); i <- outer(i, (seq_along(margins[[j]]) - 1) * place[j], "+")
          keep <- E - 0.5 >= 1e-8; E <- E[keep]; i <- i[keep]
        }
        list(i = i, E = E)
      },
      all = {
        E <- N * margins[[1]]
        for (j in seq_along(margins)[-1]) E <- outer(E, margins[[j]])
        i <- which(E - 0.5 >= 1e-8)
        list(i = i, E = E[i])
      },
      stop("unknown way ", way))
    unobserved <- !(large$i %in% observed)
    candidates <- large$i[unobserved]; E <- large$E[unobserved]
    zc <- (E - 0.5) / sqrt(E * (1 - E / N))
    tested <- c(observed, candidates[zc > 0.2])
    O <- c(as.vector(counts), rep(0, sum(zc > 0.2)))
    e <- c(e_observed, E[zc > 0.2])
    d0 <- abs(O - e) - 0.5
    z <- ifelse(O > 0, ifelse(d0 < 0, 0, d0 / sqrt((1 - e / N) * e)), (e - 0.5) / sqrt(e * (1 - e / N)))
    p <- ifelse(e >= 40, 1 - pnorm(z), ifelse(O >= e, pbinom(O - 1, N, e / N, lower.tail = FALSE), pbinom(O, N, e / N)))
    adjusted <- p.adjust(p, "holm")
  })
  emit("peak_mb", peak_mb(), 6)
  emit("cases", N)
  emit("n.tested", length(tested))
  digits <- sapply(seq_len(ncol(d)), function(j) (tested - 1) %/% place[j] %% 10 + 1)
  text <- apply(matrix(c(1:9, "A")[digits], ncol = ncol(d)), 1, paste, collapse = "")
  for (k in seq_along(tested)) emit(paste0("cfg.", text[k]), e[k])
}

# The distance matrix of the clustering modules: dist() of the standardized values (scaled before
# the clock starts). The peak memory is taken before the squared distances' mean is formed.
distmatrix_side <- function(path) {
  x <- as.matrix(fread1(path))
  xs <- scale(x)
  timed(d <- dist(xs))
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(x))
  emit("n.objects", sum(!duplicated(x)))
  emit("mean.d", mean(d^2))
}

# The original silhouette of a clustering: the values, the cluster code in the last column;
# cluster's silhouette on the Euclidean distances, the distances timed with it.
silhouette_side <- function(path) {
  d <- as.matrix(fread1(path))
  cl <- d[, ncol(d)]
  x <- d[, -ncol(d)]
  timed(s <- cluster::silhouette(cl, dist(x)))
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(x))
  emit("mean.width", mean(s[, "sil_width"]))
}

# The value patterns of the cases and their multiplicities in the order of the patterns' first
# cases: "N" by data.table's .N by all columns (on one thread), "table" by the first case of each
# pattern and a table of the patterns' keys.
patterns_side <- function(path, way) {
  d <- fread1(path)
  data.table::setDTthreads(1)
  timed(m <- switch(way,
    N = d[, .N, by = names(d)]$N,
    table = {
      keys <- do.call(paste, c(d, sep = "\t"))
      as.vector(table(keys)[keys[!duplicated(as.matrix(d))]])
    },
    stop("unknown way ", way)))
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(d))
  emit("n.objects", length(m))
  emit("n.squares", sum(as.numeric(m)^2))
  for (k in seq_len(min(5, length(m)))) emit(paste0("n.m", k), m[k])
}

# CLUSTER with Ward on the standardized values (scaled before the clock starts): hclust of the
# squared distances, the solutions of 2..10 clusters by cutree and the k-means relocation of the
# 2-cluster solution from its means; the sorted cluster sizes of each solution.
hcluster_side <- function(path) {
  x <- as.matrix(fread1(path))
  xs <- scale(x)
  timed({
    h <- hclust(dist(xs)^2, "ward.D")
    cuts <- cutree(h, 2:10)
    cl <- cuts[, 1]
    km <- kmeans(xs, centers = rowsum(xs, cl) / as.vector(table(cl)), algorithm = "Hartigan-Wong")
  })
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(x))
  for (k in 2:10) {
    s <- sort(as.vector(table(cuts[, k - 1])))
    for (i in seq_along(s)) emit(sprintf("n.k%d.%d", k, i), s[i])
  }
  s <- sort(km$size)
  for (i in seq_along(s)) emit(sprintf("kmeans.%d", i), s[i])
}

# bench/relocate_bench.cpp's run: Ward's 100 clusters and their k-means relocation.
relocate_side <- function(path) {
  x <- as.matrix(fread1(path))
  xs <- scale(x)
  timed({
    h <- hclust(dist(xs)^2, "ward.D")
    cl <- cutree(h, 100)
    km <- kmeans(xs, centers = rowsum(xs, cl) / as.vector(table(cl)), iter.max = 200, algorithm = "Hartigan-Wong")
  })
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(x))
  s <- sort(as.vector(table(cl)))
  for (i in seq_along(s)) emit(sprintf("n.start.%d", i), s[i])
  s <- sort(km$size)
  for (i in seq_along(s)) emit(sprintf("kmeans.%d", i), s[i])
}

# bench/validation_bench.cpp's run: the judged clusters of the last column and 10 simulations,
# each permuting every standardized column and clustering the result by Ward's 5 clusters and
# k-means from their means.
validation_side <- function(path) {
  d <- as.matrix(fread1(path))
  code <- d[, ncol(d)]
  xs <- scale(d[, -ncol(d)])
  k <- length(unique(code))
  timed({
    for (s in 1:10) {
      xp <- apply(xs, 2, sample)
      cl <- cutree(hclust(dist(xp)^2, "ward.D"), k)
      km <- kmeans(xp, centers = rowsum(xp, cl) / as.vector(table(cl)), iter.max = 25, algorithm = "Hartigan-Wong")
    }
  })
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(d))
  n <- table(code)
  for (i in seq_along(n)) emit(sprintf("n.%s", names(n)[i]), n[[i]])
  emit("simulations", 10)
}

# bench/sortmerge_bench.cpp's sort: by a (empty cells last) and then by the text s; "data.table"
# by setorderv on one thread, "base" by order().
sort_side <- function(path, way) {
  d <- fread1(path)
  data.table::setDTthreads(1)
  timed(r <- switch(way,
    data.table = data.table::setorderv(d, c("a", "s"), na.last = TRUE),
    base = as.data.frame(d)[order(d$a, d$s), ],
    stop("unknown way ", way)))
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(r))
  emit("mean.1", mean(r$a[1:1000], na.rm = TRUE))
  emit("mean.2", mean(r[[3]][1:1000], na.rm = TRUE))
}

# Its key merge: every case of both files, matched by key; and its added cases, stacked.
# "data.table": data.table's merge and rbindlist on one thread; "base": merge() and rbind() of
# data frames.
merge_side <- function(mode, working, added, way) {
  w <- fread1(working)
  a <- fread1(added)
  data.table::setDTthreads(1)
  if (way == "base") {
    w <- as.data.frame(w)
    a <- as.data.frame(a)
  }
  timed(r <- if (mode == "keymerge") merge(w, a, by = "key", all = TRUE)
             else if (way == "base") rbind(w, a) else data.table::rbindlist(list(w, a)))
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(r))
  emit("mean.1", mean(r[[1]], na.rm = TRUE))
  emit("mean.2", mean(if (mode == "keymerge") r$y1 else r[[20]], na.rm = TRUE))
}

# A record timed as a whole process (process_seconds, added by the bench's whole_process) has
# that as its seconds, and no CPU seconds of its own.
read_record <- function(file) {
  fields <- strsplit(readLines(file), " ", fixed = TRUE)
  r <- setNames(vapply(fields, `[`, "", 2), vapply(fields, `[`, "", 1))
  if (!is.na(r["process_seconds"])) {
    r <- r[!names(r) %in% c("seconds", "cpu_seconds")]
    r["seconds"] <- r[["process_seconds"]]
  }
  r
}

# The agreement a figure printed as `text` can have: half a unit of its last decimal, and never
# less than nine significant digits.
tolerance <- function(text, value) {
  decimals <- if (grepl("^-?[0-9]*[.,][0-9]+$", text)) nchar(sub("^.*[.,]", "", text)) else 17
  max(0.5 * 10^-decimals, 1e-9 * abs(value))
}

number <- function(text) as.numeric(sub(",", ".", text, fixed = TRUE))

ratio_text <- function(r) sprintf("%.2fx (%.2f-%.2f)", median(r), min(r), max(r))

summary_of <- function(dir, title, ours, others) {
  files <- list.files(dir, pattern = paste0("^", ours, "\\.[0-9]+$"))
  rounds <- sort(as.integer(sub(".*\\.", "", files)))
  record <- function(side, i) read_record(file.path(dir, paste0(side, ".", i)))
  mine <- lapply(rounds, function(i) record(ours, i))
  cat(sprintf("%s: %d rounds, the sides interleaved\n", title, length(rounds)))
  cell <- function(recs, key) as.numeric(vapply(recs, function(r) if (is.na(r[key])) NA_character_ else r[[key]], ""))
  runs <- if (all(!is.na(cell(mine, "seconds2")))) c("seconds", "seconds2") else "seconds"
  run_names <- c(seconds = "", seconds2 = " (second run)")
  ok <- TRUE
  # The threads of a side's run: those it was given, where its record says, and how many were
  # busy on average (its CPU seconds over its wall seconds).
  threads <- function(recs, run) {
    cpu <- cell(recs, sub("seconds", "cpu_seconds", run))
    given <- cell(recs, "threads")[1]
    busy <- if (all(!is.na(cpu))) sprintf("%.1f busy", median(cpu / cell(recs, run)))
    paste(c(if (!is.na(given)) sprintf("%g given", given), busy), collapse = ", ")
  }
  for (run in runs) {
    cat(sprintf("  Tesmora%s: median %.3f s", run_names[[run]], median(cell(mine, run))))
    cpu_key <- sub("seconds", "cpu_seconds", run)
    if (all(!is.na(cell(mine, cpu_key)))) cat(sprintf(", CPU %.3f s, threads %s", median(cell(mine, cpu_key)), threads(mine, run)))
    cat("\n")
  }
  # The program's own part: its run without R's runs and, where its record has them, graphviz's.
  graphviz <- cell(mine, "graphviz_seconds")
  own_part <- function() cell(mine, "seconds") - cell(mine, "r_seconds") - ifelse(is.na(graphviz), 0, graphviz)
  if (all(!is.na(cell(mine, "r_seconds")))) {
    cat(sprintf("  of which R's runs: median %.3f s;%s Tesmora's own part: median %.3f s\n",
                median(cell(mine, "r_seconds")),
                if (all(!is.na(graphviz)) && any(graphviz > 0)) sprintf(" graphviz's runs: median %.3f s;", median(graphviz)) else "",
                median(own_part())))
  }
  # Where the program starts R and the bench timed R's start with nothing to do (as the program
  # starts it, and as a plain script starts), R's runs split into its start-ups and its work.
  start_of <- function(side) {
    files <- file.path(dir, paste0(side, ".", rounds))
    if (!all(file.exists(files))) return(NA_real_)
    median(vapply(files, function(f) as.numeric(read_record(f)[["seconds"]]), 0))
  }
  batch_start <- start_of("r_batch_start")
  script_start <- start_of("r_script_start")
  starts <- cell(mine, "r_starts")
  split_r <- all(!is.na(starts)) && !is.na(batch_start)
  if (split_r) {
    r_work <- cell(mine, "r_seconds") - starts * batch_start
    cat(sprintf("  R's runs: %g starts of R, start-ups %.3f s (%.3f s each), R's work %.3f s; Tesmora's own part %.3f s\n",
                median(starts), median(starts) * batch_start, batch_start, median(r_work), median(own_part())))
  }
  cat(sprintf("  Tesmora peak memory: median %.0f MB", median(cell(mine, "peak_mb"))))
  if (all(!is.na(cell(mine, "table_mb")))) {
    cat(sprintf(", table %.0f MB (%.1f bytes per cell)", median(cell(mine, "table_mb")),
                median(cell(mine, "table_bytes_per_cell"))))
  }
  cat("\n")
  for (other in others) {
    theirs <- lapply(rounds, function(i) record(other, i))
    for (run in runs) {
      r_run <- if (is.na(cell(theirs, run)[1])) "seconds" else run
      ratios <- cell(mine, run) / cell(theirs, r_run)
      cat(sprintf("  %-10s%s: median %.3f s, threads %s; Tesmora / R = %s\n", other, run_names[[run]],
                  median(cell(theirs, r_run)), threads(theirs, r_run), ratio_text(ratios)))
      if (run == "seconds" && all(!is.na(cell(mine, "r_seconds")))) {
        cat(sprintf("  %-10s Tesmora's own part / R = %s\n", other, ratio_text(own_part() / cell(theirs, r_run))))
      }
      whole_process <- all(!is.na(cell(theirs, "process_seconds")))
      if (run == "seconds" && split_r && whole_process && !is.na(script_start)) {
        plain_work <- cell(theirs, "seconds") - script_start
        cat(sprintf("  %-10s as a whole process: start-up %.3f s, work %.3f s\n", other, script_start, median(plain_work)))
        cat(sprintf("  %-10s R's work in Tesmora / the script's work = %s (goal at most 1.50x)\n", other,
                    ratio_text(r_work / plain_work)))
        cat(sprintf("  %-10s Tesmora / (the script's whole process x R's starts) = %s (goal at most 1.10x)\n", other,
                    ratio_text(cell(mine, "seconds") / (cell(theirs, "seconds") * starts))))
      }
    }
    cat(sprintf("  %-10s peak memory: median %.0f MB; Tesmora / R = %s\n", other, median(cell(theirs, "peak_mb")),
                ratio_text(cell(mine, "peak_mb") / cell(theirs, "peak_mb"))))
    compared <- 0
    for (k in seq_along(rounds)) {
      a <- mine[[k]]; b <- theirs[[k]]
      if (a[["cases"]] != b[["cases"]]) {
        cat(sprintf("  MISMATCH in round %d: Tesmora read %s cases, %s %s\n", rounds[k], a[["cases"]], other, b[["cases"]]))
        ok <- FALSE
      }
      for (key in grep("^(n|b|mean|sd|se|r|levene|msb|msw|cfg|chi|anova|welch|ft|ancova|pexact|imp|eps|alpha)\\.", names(a), value = TRUE)) {
        if (is.na(b[key])) next
        x <- number(a[[key]]); y <- as.numeric(b[[key]])
        compared <- compared + 1
        if (is.na(x) || abs(x - y) > tolerance(a[[key]], y)) {
          cat(sprintf("  MISMATCH in round %d: %s is %s in Tesmora, %.17g in %s\n", rounds[k], key, a[[key]], y, other))
          ok <- FALSE
        }
      }
    }
    if (ok) cat(sprintf("  checked: same cases (%s) and %d figures (means, SDs, tests) agree in every round\n", mine[[1]][["cases"]],
                        compared / length(rounds)))
  }
  if (!ok) quit(status = 1)
}

# Pearson's chi-square of every pair of columns j < k, in EXACON's order of pairs.
# "tabulate": every column coded once by its sorted values, each pair's table by tabulate() of
# the pair's cell numbers; "table": table(a, b) of every pair.
exacon_side <- function(path, way) {
  d <- fread1(path)
  p <- ncol(d)
  chi <- numeric(0)
  chi_square <- function(tab) suppressWarnings(chisq.test(tab, correct = FALSE))$statistic[[1]]
  timed(switch(way,
    tabulate = {
      codes <- lapply(d, function(x) match(x, sort(unique(x))))
      sizes <- vapply(codes, max, 0L, na.rm = TRUE)
      for (j in 1:(p - 1)) for (k in (j + 1):p) {
        cells <- codes[[j]] + (codes[[k]] - 1L) * sizes[j]
        chi <- c(chi, chi_square(matrix(tabulate(cells, sizes[j] * sizes[k]), sizes[j])))
      }
    },
    table = for (j in 1:(p - 1)) for (k in (j + 1):p) chi <- c(chi, chi_square(table(d[[j]], d[[k]]))),
    stop("unknown way ", way)))
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(d))
  for (i in seq_along(chi)) emit(paste0("chi.", i), chi[[i]])
}

# The exact Mann-Whitney test of a sample of 15 among 30 cases (the cases of exact_ranksum_bench)
# whose rank sum lies just beyond the centre: "coin" by coin's wilcox_test on untied values 1..30
# and on tied values ceil(i / 3); "pwilcox" the untied test alone, twice pwilcox's smaller tail,
# as wilcox.test computes it (pwilcox has no ties).
ranksum_side <- function(repetitions, way) {
  i <- 1:30
  first <- i %in% c(1, 3, 7, 8, 10, 11, 14, 17, 18, 19, 21, 22, 24, 29, 30)
  p <- c(0, NA)
  if (way == "coin") suppressMessages(library(coin))
  g <- factor(ifelse(first, 1, 2))
  untied <- data.frame(y = i, g = g)
  tied <- data.frame(y = ceiling(i / 3), g = g)
  timed(switch(way,
    coin = {
      for (r in seq_len(repetitions)) {
        p[1] <- pvalue(wilcox_test(y ~ g, data = untied, distribution = "exact"))
        p[2] <- pvalue(wilcox_test(y ~ g, data = tied, distribution = "exact"))
      }
    },
    pwilcox = for (r in seq_len(repetitions)) {
      m <- sum(first); w <- sum(rank(i)[first]) - m * (m + 1) / 2
      p[1] <- min(1, 2 * min(pwilcox(w, m, 30 - m), pwilcox(w - 1, m, 30 - m, lower.tail = FALSE)))
    },
    stop("unknown way ", way)))
  emit("peak_mb", peak_mb(), 6)
  emit("cases", 30)
  emit("pexact.1", p[1])
  if (!is.na(p[2])) emit("tied_p", p[2])
}

# chisq.test and vcd::assocstats of the 100 x 100 table of crosstab_bench: cell (i, j), 0-based,
# holds 10 + ((3i + 2j) mod 5) - 2 cases.
crosstab_side <- function(repetitions) {
  suppressMessages(library(vcd))
  i <- rep(0:99, times = 100); j <- rep(0:99, each = 100)
  tab <- matrix(10 + (3 * i + 2 * j) %% 5 - 2, nrow = 100)
  timed(for (r in seq_len(repetitions)) {
    x <- chisq.test(tab, correct = FALSE)
    a <- assocstats(tab)
  })
  emit("peak_mb", peak_mb(), 6)
  emit("cases", as.integer(sum(tab)))
  emit("chi.square", unname(x$statistic))
  emit("chi.cramer", a$cramer)
}

args <- commandArgs(trailingOnly = TRUE)
# IMPUTE's twin rule (method 21, standardized, threshold 999) with the distances of a case to all
# complete cases by matrix arithmetic: sum w (r - s)^2 = D^2 w - 2 D (w r) + sum w r^2, w the
# weights of the case's values (1 each, summing to 1), r its standardized values, D the complete
# cases' ones. Equally near donors (within 1e-8) are averaged; an imputed value counts for the
# case's later variables. Prints imp.<row>.<column> for every imputed value.
twin_side <- function(path) {
  X <- as.matrix(fread1(path))
  imputed <- list()
  timed({
    mu <- colMeans(X, na.rm = TRUE); s <- apply(X, 2, sd, na.rm = TRUE)
    Z <- t((t(X) - mu) / ifelse(s > 1e-8, s, 1))
    Z[, s <= 1e-8] <- X[, s <= 1e-8]
    complete <- complete.cases(X)
    D <- Z[complete, , drop = FALSE]; D2 <- D * D; donors <- X[complete, , drop = FALSE]
    for (i in which(!complete)) {
      work <- Z[i, ]; still <- is.na(X[i, ])
      for (v in which(still)) {
        w <- ifelse(still, 0, 1); w <- w / sum(w); r <- ifelse(still, 0, work)
        d <- as.vector(D2 %*% w - 2 * (D %*% (w * r))) + sum(w * r * r)
        best <- min(d)
        if (best > 999) next
        value <- mean(donors[abs(d - best) < 1e-8, v])
        work[v] <- if (s[v] > 1e-8) (value - mu[v]) / s[v] else value
        still[v] <- FALSE
        imputed[[paste0("imp.", i, ".", v)]] <- value
      }
    }
  })
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(X))
  for (key in names(imputed)) emit(key, imputed[[key]])
}

# Time separation as data.table does it on `threads` threads: the table (read beforehand, not
# timed) melted into one row per case and time point, ordered by case and time, and written
# TAB-separated by fwrite. Prints the rows and each measure's count and mean in the long table.
separate_side <- function(path, out, time_points, measures, threads) {
  suppressMessages(library(data.table))
  d <- fread1(path)
  setDTthreads(threads)
  T <- as.integer(time_points); K <- as.integer(measures)
  timed({
    d[, CaseCode := .I]
    long <- melt(d, id.vars = "CaseCode", variable.name = "Time",
                 measure.vars = lapply(1:K, function(s) paste0("v", (0:(T - 1)) * K + s)))
    setorder(long, CaseCode, Time)
    fwrite(long, out, sep = "\t", na = "", nThread = threads)
  }, threads)
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(long))
  for (s in 1:K) {
    x <- long[[2 + s]]
    emit(paste0("n.", s), sum(!is.na(x)))
    emit(paste0("mean.", s), mean(x, na.rm = TRUE))
  }
}

args <- commandArgs(trailingOnly = TRUE)

# bench/repeated_bench.cpp's ten measures in conditional groups of 20,000 rows, made before the
# clock starts; then per group the sphericity-corrected ANOVA, Friedman's test and the 20% trimmed
# means. Friedman's statistic, "rowRanks", from matrixStats::rowRanks of the cases with the ties'
# correction sum(t^3 - t) = k^3 - k - 12 sum((r - (k + 1) / 2)^2) of each case's midranks r, or,
# "friedman.test", by friedman.test, which ranks case by case with apply. The Huynh-Feldt epsilon
# is emitted at most 1, as the program prints it.
repeated_side <- function(rows, way) {
  row <- seq_len(rows)
  wave <- (row - 1) %/% 20000 + 1
  Y <- sapply(1:10, function(v) (row * 31 + v * 17) %% 23 + v %% 3)
  friedman <- switch(way,
    rowRanks = function(y) {
      r <- matrixStats::rowRanks(y, ties.method = "average") - (ncol(y) + 1) / 2
      n <- nrow(y); k <- ncol(y)
      ties <- n * (k^3 - k) - 12 * sum(r * r)
      12 * sum(colSums(r)^2) / (n * k * (k + 1) - ties / (k - 1))
    },
    friedman.test = function(y) unname(friedman.test(y)$statistic),
    stop("unknown way ", way))
  compute <- function() {
    lapply(unique(wave), function(g) {
      y <- Y[wave == g, ]
      fit <- lm(y ~ 1)
      a <- anova(fit, X = ~1, test = "Spherical")
      e <- stats:::sphericity(SSD(fit), X = ~1)
      trimmed <- apply(y, 2, mean, trim = 0.2)
      list(f = a[["F"]][1], g = friedman(y), gg = e$GG.eps, hf = min(1, e$HF.eps),
           trimmed = trimmed)
    })
  }
  timed(r <- compute())
  emit("peak_mb", peak_mb(), 6)
  emit("cases", as.integer(rows))
  for (k in seq_along(r)) {
    emit(paste0("anova.", k), r[[k]]$f)
    emit(paste0("chi.", k), r[[k]]$g)
    emit(paste0("eps.gg.", k), r[[k]]$gg)
    emit(paste0("eps.hf.", k), r[[k]]$hf)
  }
}

# bench/residue_bench.cpp's run: the five nearest neighbours of every case by squared Euclidean
# distance of the values scaled by the square roots of the equal weights (scaled before the
# clock starts), by FNN::get.knn with the given algorithm. The check figures per slot s: the sum of
# the neighbours' rows (n.s) and the mean of the squared distances written with 2 decimals, as the
# report lists them (mean.s).
residue_side <- function(path, algorithm) {
  x <- as.matrix(fread1(path))
  w <- rep(1 / ncol(x), ncol(x))
  xs <- sweep(x, 2, sqrt(w), "*")
  timed(k <- FNN::get.knn(xs, k = 5, algorithm = algorithm))
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(x))
  for (s in 1:5) {
    emit(paste0("n.", s), sum(as.numeric(k$nn.index[, s])))
    emit(paste0("mean.", s), mean(as.numeric(sprintf("%.2f", k$nn.dist[, s]^2))))
  }
}

# bench/densepoint_bench.cpp's run: every case's neighbours within squared Euclidean distance 1.2
# of the values scaled by the square roots of the equal weights (scaled before the clock starts),
# by dbscan::frNN's fixed-radius search of radius sqrt(1.2) with the given search. The check
# figures: the sum, the sum of squares and the largest of the neighbour counts.
densepoint_side <- function(path, search) {
  x <- as.matrix(fread1(path))
  w <- rep(1 / ncol(x), ncol(x))
  xs <- sweep(x, 2, sqrt(w), "*")
  timed(nn <- dbscan::frNN(xs, eps = sqrt(1.2), search = search))
  counts <- as.numeric(lengths(nn$id))
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(x))
  emit("n.neighbours", sum(counts))
  emit("n.squares", sum(counts^2))
  emit("n.max", max(counts))
}

# Timed: the read, lm() of y on x1..x20 over the complete cases and predict() for every case
# whose independents are all present, as the program saves its estimates. The check figures are
# the complete cases, the coefficients (b.0 the intercept, b.j of xj) and the mean of the
# estimates.
regression_side <- function(path) {
  timed({
    d <- fread1(path)
    fit <- lm(y ~ ., data = d)
    estimate <- predict(fit, newdata = d)
  })
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nobs(fit))
  b <- coef(fit)
  for (j in seq_along(b)) emit(paste0("b.", j - 1), b[[j]])
  emit("mean.estimate", mean(estimate, na.rm = TRUE))
}

# The models of polynomial regression (bench/polreg_bench) per conditional group g: for every
# independent x (outer) and dependent y (inner), y on the first k powers of x standardized in the
# group, k = 1..5, each by lm on the pair's complete cases, with anova() between consecutive
# models; R² of every model in that order (r.1, r.2, ...). The bench times the whole script as a
# process; its own seconds are those of the fits.
polreg_side <- function(path) {
  d <- fread1(path)
  xs <- grep("^x", names(d), value = TRUE)
  ys <- grep("^y", names(d), value = TRUE)
  r2 <- numeric(0)
  t <- system.time(for (group in sort(unique(d$g))) {
    s <- d[g == group]
    for (x in xs) {
      v <- s[[x]]
      z <- (v - mean(v, na.rm = TRUE)) / sd(v, na.rm = TRUE)
      powers <- cbind(z, z^2, z^3, z^4, z^5)
      for (y in ys) {
        ok <- complete.cases(powers, s[[y]])
        m <- lapply(1:5, function(k) lm(s[[y]][ok] ~ powers[ok, 1:k, drop = FALSE]))
        for (k in 1:4) anova(m[[k]], m[[k + 1]])
        r2 <- c(r2, vapply(m, function(f) summary(f)$r.squared, 0))
      }
    }
  })[["elapsed"]]
  emit_models(t, d, r2)
}

# The models of hierarchical regression (bench/hierreg_bench): for every dependent y, y on the
# independents of blocks 1..b (x1-x3, x4-x6, x7-x9), b = 1..3, each by lm on the complete cases of y
# and all independents, with anova() between consecutive models, and the Cook's distances of the
# full model; R² of every model in that order (r.1, r.2, ...). The bench times the whole script as
# a process; its own seconds are those of the fits.
hierreg_side <- function(path) {
  d <- fread1(path)
  xs <- grep("^x", names(d), value = TRUE)
  ys <- grep("^y", names(d), value = TRUE)
  r2 <- numeric(0)
  t <- system.time(for (y in ys) {
    s <- d[complete.cases(d[, c(xs, y), with = FALSE])]
    m <- lapply(1:3, function(b) lm(reformulate(xs[seq_len(3 * b)], response = y), data = s))
    for (b in 1:2) anova(m[[b]], m[[b + 1]])
    q <- cooks.distance(lm(reformulate(xs, response = y), data = d))
    r2 <- c(r2, vapply(m, function(f) summary(f)$r.squared, 0))
  })[["elapsed"]]
  emit_models(t, d, r2)
}

# The fit of the confirmatory factor analysis (bench/confirmatory_bench) as its CFA.r makes it: the
# three factors of x1-x3, x4-x6 and x7-x9 by lavaan's cfa() (MLMV, the Wishart likelihood, as
# Mplus), its summary with the fit measures and the modification indices; with `model`
# "improved" also the fit of CFA2.r: the model with the paths whose modification index reaches the
# default threshold of its kind (400 within a factor, 500 between factors, 600 a foreign
# factor's loading). The bench times the whole script as a process; its own seconds are those of
# the fits.
confirmatory_side <- function(path, model_kind) {
  d <- as.data.frame(fread1(path))
  suppressPackageStartupMessages(library(lavaan))
  model <- "f1=~ x1+x2+x3\nf2=~ x4+x5+x6\nf3=~ x7+x8+x9"
  fitted <- function(m) {
    fit <- cfa(m, data = d, likelihood = "wishart", mimic = "Mplus", estimator = "MLMV")
    mi <- modindices(fit, sort = TRUE, maximum.number = 50)
    capture.output(summary(fit, fit.measures = TRUE, rsq = TRUE, standardized = TRUE), mi)
    mi
  }
  factor_of <- function(x) (match(x, paste0("x", 1:9)) - 1) %/% 3
  t <- system.time({
    mi <- fitted(model)
    if (identical(model_kind, "improved")) {
      threshold <- ifelse(mi$op == "=~", 600, ifelse(factor_of(mi$lhs) == factor_of(mi$rhs), 400, 500))
      mi <- mi[mi$mi >= threshold, ]
      # On many cases many paths exceed, and lavaan may find the model unidentified, as the
      # program's CFA2.r does.
      tryCatch(fitted(paste0(model, "\n", paste(mi$lhs, mi$op, mi$rhs, collapse = "\n"))), error = function(e) NULL)
    }
  })[["elapsed"]]
  emit_models(t, d, numeric(0))
}

# The models of binary logistic regression (bench/binlogreg_bench) per conditional group g: y
# (its higher value the event) by glm(family = binomial) on x1, x2 and the factor c1, then on all
# six variables, both on the cases complete in every one, with anova() between them; Nagelkerke's
# R² of every model (r.1, r.2, ...). The bench times the whole script as a process; its own
# seconds are those of the fits.
binlogreg_side <- function(path) {
  d <- fread1(path)
  r2 <- numeric(0)
  t <- system.time(for (group in sort(unique(d$g))) {
    s <- as.data.frame(d[g == group])
    s <- s[complete.cases(s), ]
    s$c1 <- factor(s$c1)
    s$c2 <- factor(s$c2)
    s$y <- as.integer(s$y == max(s$y))
    m <- list(glm(y ~ x1 + x2 + c1, family = binomial, data = s),
              glm(y ~ x1 + x2 + c1 + x3 + x4 + c2, family = binomial, data = s))
    anova(m[[1]], m[[2]], test = "Chisq")
    n <- nrow(s)
    r2 <- c(r2, vapply(m, function(f) {
      cs <- 1 - exp(-(f$null.deviance - deviance(f)) / n)
      cs / (1 - exp(-f$null.deviance / n))
    }, 0))
  })[["elapsed"]]
  emit_models(t, d, r2)
}

# The saved scores of principal component analysis (bench/pca_bench): the score coefficients W of
# the 3 components of largest eigenvalue of cor(d), each turned so that most of its eigenvector's
# entries are positive, rotated by varimax(normalize = TRUE, eps = 1e-5) of their loadings, all
# before its own clock starts, which times the scores scale(d) %*% W and write.table of them; the
# bench times the whole script as a process. The check figures: the eigenvalues (r.1, r.2, ...).
pca_side <- function(path, out) {
  d <- as.matrix(fread1(path))
  e <- eigen(cor(d), symmetric = TRUE)
  A <- e$vectors[, 1:3]
  A <- A %*% diag(ifelse(colSums(A < 1e-8) > nrow(A) / 2, -1, 1))
  rotation <- varimax(A %*% diag(sqrt(e$values[1:3])), normalize = TRUE, eps = 1e-5)$rotmat
  W <- A %*% diag(1 / sqrt(e$values[1:3])) %*% rotation
  timed({
    s <- scale(d) %*% W
    write.table(s, out, sep = "\t")
  })
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(d))
  for (k in seq_along(e$values)) emit(paste0("r.", k), e$values[k])
}

# Pearson's r and Kendall's tau-b of every one of the first 20 columns with every one of the last
# 20 of bivariate_bench's table, in the rows' order of the program's brief report: cor() and
# pcaPP::cor.fk (Kendall in O(N log N)) on each pair, the values read beforehand and not timed.
bivariate_side <- function(path) {
  d <- as.matrix(fread1(path))
  x <- d[, 1:20]; y <- d[, 21:40]
  r <- numeric(0); tau <- numeric(0)
  timed(for (i in 1:20) for (j in 1:20) {
    r <- c(r, cor(x[, i], y[, j]))
    tau <- c(tau, pcaPP::cor.fk(x[, i], y[, j]))
  })
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(d))
  for (k in seq_along(r)) {
    emit(paste0("r.", k), r[[k]])
    emit(paste0("r.taub.", k), tau[[k]])
  }
}

# The correlation matrix of every column of the file: cor(), cor(method = "spearman") or
# pcaPP::cor.fk (Kendall's tau in O(N log N)); the read and the conversion to a matrix are not
# timed. Prints every coefficient below the diagonal as r.<row>_<column>.
corrmatrix_side <- function(path, kind) {
  x <- as.matrix(fread1(path))
  compute <- switch(kind, pearson = function() cor(x), spearman = function() cor(x, method = "spearman"),
                    kendall = function() pcaPP::cor.fk(x), stop("unknown kind ", kind))
  timed(r <- compute())
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(x))
  for (i in 2:ncol(r)) for (j in 1:(i - 1)) emit(paste0("r.", i, "_", j), r[i, j])
}

# bench/rank_bench.cpp's layout (lines "A B y", read beforehand, not timed): the rank ANOVA of
# the oracle script (its covariance of the effects by vectorised sums, its three tests), with the
# placements from R's rank(): the values of cell m below a value, ties counting one half, are its
# rank among the cell's values and all the values less its rank among all the values.
rank_side <- function(path, oracle) {
  source(oracle)
  d <- read.table(path, col.names = c("A", "B", "y"))
  by_rank <- function(y, cell, K) {
    own <- rank(y)
    sapply(seq_len(K), function(m) {
      ys <- y[cell == m]
      rank(c(ys, y))[-seq_along(ys)] - own
    })
  }
  timed(r <- stochastic_anova(d$y, d$A, d$B, max(d$A), max(d$B), covariance_vectorised, by_rank))
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(d))
  for (e in 1:3) {
    emit(paste0("anova.f.", e), r$F[[e]])
    emit(paste0("anova.df1.", e), r$df1[[e]])
  }
}

# bench/itemanalysis_bench.cpp's scale, the items read beforehand (not timed), the last fifth
# keyed negatively. "cov": the figures from the covariance matrix of the items, a reversed item's
# covariances changing sign: the total's variance V is the sum of the keyed matrix S, an item's
# covariance with the total c its row sum, r(IT) = c / sqrt(s_ii V), r(IR) the correlation with
# the rest, c - s_ii over sqrt(s_ii (V - 2c + s_ii)), and alpha without the item from the trace
# and the total less it. "psych": psych::alpha, which reverses the items with their minimum plus
# maximum and computes far more besides. The check figures: raw alpha, and per item r(IT), r(IR)
# and the raw alpha if the item is dropped.
itemanalysis_side <- function(path, kind) {
  x <- as.data.frame(fread1(path))
  k <- ncol(x)
  keys <- ifelse(seq_len(k) >= k - k %/% 5 + 1, -1, 1)
  figures <- switch(kind,
    cov = function() {
      S <- cov(x) * outer(keys, keys)
      V <- sum(S); s <- diag(S); c <- rowSums(S); rest <- V - 2 * c + s
      list(alpha = k / (k - 1) * (1 - sum(s) / V), r.it = c / sqrt(s * V), r.ir = (c - s) / sqrt(s * rest),
           omitted = (k - 1) / (k - 2) * (1 - (sum(s) - s) / rest))
    },
    psych = function() {
      a <- psych::alpha(x, keys = keys, warnings = FALSE)
      list(alpha = a$total$raw_alpha, r.it = a$item.stats$raw.r, r.ir = a$item.stats$r.drop,
           omitted = a$alpha.drop$raw_alpha)
    },
    stop("unknown kind ", kind))
  timed(r <- figures())
  emit("peak_mb", peak_mb(), 6)
  emit("cases", nrow(x))
  emit("alpha.scale", r$alpha)
  for (i in seq_len(k)) {
    emit(paste0("r.it.", i), r$r.it[i])
    emit(paste0("r.ir.", i), r$r.ir[i])
    emit(paste0("alpha.omitted.", i), r$omitted[i])
  }
}

switch(args[1],
  read = read_side(args[2], args[3], if (length(args) > 3) args[4] else "auto", if (length(args) > 4) args[5] else "."),
  write = write_side(args[2], args[3], args[4]),
  describe = describe_side(args[2], args[3]),
  recode = recode_side(args[2]),
  oneway = oneway_side(args[2]),
  oneway_full = oneway_full_side(args[2]),
  icc = icc_side(as.numeric(args[2]), args[3]),
  twoway = twoway_side(as.numeric(args[2])),
  robust = robust_side(as.numeric(args[2]), args[3]),
  mixed = mixed_side(as.numeric(args[2])),
  twin = twin_side(args[2]),
  separate = separate_side(args[2], args[3], args[4], args[5], as.integer(args[6])),
  repeated = repeated_side(as.numeric(args[2]), args[3]),
  residue = residue_side(args[2], args[3]),
  densepoint = densepoint_side(args[2], args[3]),
  bivariate = bivariate_side(args[2]),
  corrmatrix = corrmatrix_side(args[2], args[3]),
  rank = rank_side(args[2], args[3]),
  itemanalysis = itemanalysis_side(args[2], args[3]),
  statfunc = statfunc_side(args[2], args[3], args[4]),
  cfa = cfa_side(args[2], args[3]),
  exacon = exacon_side(args[2], args[3]),
  distmatrix = distmatrix_side(args[2]),
  silhouette = silhouette_side(args[2]),
  patterns = patterns_side(args[2], args[3]),
  hcluster = hcluster_side(args[2]),
  relocate = relocate_side(args[2]),
  validation = validation_side(args[2]),
  sort = sort_side(args[2], args[3]),
  keymerge = merge_side("keymerge", args[2], args[3], args[4]),
  addcases = merge_side("addcases", args[2], args[3], args[4]),
  ranksum = ranksum_side(as.integer(args[2]), args[3]),
  crosstab = crosstab_side(as.integer(args[2])),
  regression = regression_side(args[2]),
  polreg = polreg_side(args[2]),
  hierreg = hierreg_side(args[2]),
  confirmatory = confirmatory_side(args[2], args[3]),
  binlogreg = binlogreg_side(args[2]),
  pca = pca_side(args[2], args[3]),
  summary = summary_of(args[2], args[3], args[4], args[-(1:4)]),
  stop("unknown mode ", args[1]))
