# Writes the workbook behind bench/xlsx_vs_r.sh: 100,000 cases by 20 numeric variables (codes,
# counts, scores with two decimals, reals), about 2% missing, in one sheet by openxlsx.
#   Rscript make_xlsx.R file.xlsx
set.seed(978)
n <- 100000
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
openxlsx::write.xlsx(as.data.frame(columns), commandArgs(trailingOnly = TRUE)[1])
