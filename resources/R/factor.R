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
