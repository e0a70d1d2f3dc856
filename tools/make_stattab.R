# Generates the critical-value tables that the program reads from its stattab folder.
#
#   Rscript tools/make_stattab.R resources/stattab
#
# Every number comes from R's quantile functions; a degree of freedom of 255 in a key stands for
# infinity and is computed with Inf. Levels are always in the order .10, .05, .01.
#
# Files and the degrees of freedom their rows stand for:
#   ftab.mst   F x 100, uint16 LE, 480 records of 3 values; rows df2 = 3..26, 28, 30, 40, 60, 120, 255,
#              each row holding df1 = 1..10, 15, 20, 30, 60, 120, 255.
#   CTABW.MST  chi-square x 1000, uint16 LE, df = 1..40.
#   CTAB.MST   chi-square unscaled, float32 LE, df = 1..60 (record df - 1).
#   WILC.MST   signed-rank test, one byte per level, n = 5..25.
#   SIGN.MST   sign test, one byte per level, n = 6..50.
#              For both: qsignrank / qbinom at half the level (two-sided tests), the smallest value
#              whose lower tail reaches it; a statistic below the stored value is significant.
#   tstab.txt  studentized range q x 100 for k = 2..20; blocks for df = 3..20, 24, 30, 40, 60, 120, 255:
#              a key line, then one line of 19 integers per level.
#   ftab.txt   squared two-tailed t x 100 (F with 1 and df degrees of freedom); rows df = 3..26, 28, 30,
#              40, 60, 120, 255: four lines per row, the key and the three values.
# Text files are written with CR LF line ends, as the program writes its own text files.

args <- commandArgs(trailingOnly = TRUE)
if (length(args) != 1) stop("usage: Rscript make_stattab.R <output folder>")
out_dir <- args[1]
dir.create(out_dir, showWarnings = FALSE, recursive = TRUE)

upper <- c(0.90, 0.95, 0.99)
as_df <- function(key) ifelse(key == 255, Inf, key)
scaled <- function(x, factor) as.integer(round(x * factor))

write_binary <- function(name, values, size) {
  con <- file(file.path(out_dir, name), "wb")
  on.exit(close(con))
  if (size == 4 && is.double(values)) {
    writeBin(values, con, size = 4, endian = "little")
  } else {
    stopifnot(all(values >= 0), all(values < 2^(8 * size)))
    writeBin(as.integer(values), con, size = size, endian = "little")
  }
}

write_text <- function(name, lines) {
  con <- file(file.path(out_dir, name), "wb")
  on.exit(close(con))
  writeLines(lines, con, sep = "\r\n")
}

f_df2_keys <- c(3:26, 28, 30, 40, 60, 120, 255)
f_df1_keys <- c(1:10, 15, 20, 30, 60, 120, 255)
ftab <- unlist(lapply(f_df2_keys, function(df2)
  lapply(f_df1_keys, function(df1) scaled(qf(upper, as_df(df1), as_df(df2)), 100))))
write_binary("ftab.mst", ftab, 2)

write_binary("CTABW.MST", unlist(lapply(1:40, function(df) scaled(qchisq(upper, df), 1000))), 2)
write_binary("CTAB.MST", unlist(lapply(1:60, function(df) qchisq(upper, df))), 4)

half_levels <- (1 - upper) / 2
write_binary("WILC.MST", unlist(lapply(5:25, function(n) qsignrank(half_levels, n))), 1)
write_binary("SIGN.MST", unlist(lapply(6:50, function(n) qbinom(half_levels, n, 0.5))), 1)

tukey_keys <- c(3:20, 24, 30, 40, 60, 120, 255)
tstab <- unlist(lapply(tukey_keys, function(df) c(
  as.character(df),
  sapply(upper, function(p) paste(scaled(qtukey(p, 2:20, as_df(df)), 100), collapse = " ")))))
write_text("tstab.txt", tstab)

tsq_keys <- c(3:26, 28, 30, 40, 60, 120, 255)
tsq <- unlist(lapply(tsq_keys, function(df)
  c(df, scaled(qt(1 - (1 - upper) / 2, as_df(df))^2, 100))))
write_text("ftab.txt", as.character(tsq))
