# Writes the table behind bench/por_vs_r.sh and bench/xlsx_vs_r.sh: `cases` (100,000 unless
# given) by 20 numeric variables (codes, counts, scores with two decimals, reals), about 2%
# missing. A .sav file is written by haven::write_sav (readstat turns it into the portable file
# both sides of por_vs_r.sh read; xlsx_vs_r.sh times the system-file import on it), a .xlsx
# workbook in one sheet by openxlsx.
#   Rscript make_columns.R file.sav|file.xlsx [cases]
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
table <- as.data.frame(columns)
if (grepl("\\.xlsx$", args[1])) openxlsx::write.xlsx(table, args[1]) else haven::write_sav(table, args[1])
