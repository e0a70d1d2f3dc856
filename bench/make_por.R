# Writes the system file behind bench/por_vs_r.sh: 100,000 cases by 20 numeric variables (codes,
# counts, scores with two decimals, reals), about 2% missing, by haven::write_sav; readstat then
# turns it into the portable file both sides read. bench/xlsx_vs_r.sh writes the same columns with
# more cases for the system-file import.
#   Rscript make_por.R file.sav [cases]
set.seed(977)
args <- commandArgs(trailingOnly = TRUE)
n <- if (length(args) > 1) as.numeric(args[2]) else 100000
columns <- lapply(1:20, function(j) {
  x <- switch(j %% 4 + 1,
    sample(1:5, n, replace = TRUE),
    sample(0:120, n, replace = TRUE),
    round(runif(n, 0, 1000), 2),
    rnorm(n, 0, 3))
  x[runif(n) < 0.02] <- NA
  x
})
names(columns) <- paste0("V", 1:20)
haven::write_sav(as.data.frame(columns), args[1])
