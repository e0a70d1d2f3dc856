# The figures of a fitted lavaan model for the program's confirmatory factor analysis, written to
# `file` one a line, TAB-separated, numbers at full precision ("%.17g", a decimal point, NA where a
# figure is undefined):
#   version  lavaan's version
#   status   converged (1 or 0), iterations, and patterns (the missing-value patterns, only when
#            the model was fitted by full-information ML)
#   fit      each measure of fitMeasures by its name (ntotal from lavInspect where it has none)
#   std      lhs, op, rhs and est.std of each row of standardizedSolution
#   rsq      each R-square of lavInspect(fit, "rsquare") by its name
# and the 50 largest modification indices to `mi_file`: lhs, op, rhs, mi, epc and sepc.all.
# A figure lavaan cannot give is left out; each file is put in place whole.
tesmora_cfa_results <- function(fit, file, mi_file) {
  num <- function(x) sprintf("%.17g", as.numeric(x))
  tab <- function(...) paste(..., sep = "\t")
  quietly <- function(expr) tryCatch(expr, error = function(e) NULL)
  put <- function(lines, path) {
    part <- paste0(path, ".part")
    writeLines(lines, part, useBytes = TRUE)
    file.rename(part, path)
  }
  out <- c(tab("version", as.character(utils::packageVersion("lavaan"))),
           tab("status", "converged", num(lavaan::lavInspect(fit, "converged"))),
           tab("status", "iterations", num(lavaan::lavInspect(fit, "iterations"))))
  if (identical(lavaan::lavInspect(fit, "options")$missing, "ml")) {
    out <- c(out, tab("status", "patterns", num(nrow(lavaan::lavInspect(fit, "patterns")))))
  }
  fm <- quietly(lavaan::fitMeasures(fit))
  # The least-squares estimators' measures leave out the number of observations.
  if (!is.null(fm) && !("ntotal" %in% names(fm))) fm <- c(fm, ntotal = lavaan::lavInspect(fit, "ntotal"))
  if (!is.null(fm)) out <- c(out, tab("fit", names(fm), num(fm)))
  ss <- quietly(lavaan::standardizedSolution(fit))
  if (!is.null(ss)) out <- c(out, tab("std", ss$lhs, ss$op, ss$rhs, num(ss$est.std)))
  rsq <- quietly(lavaan::lavInspect(fit, "rsquare"))
  if (!is.null(rsq)) out <- c(out, tab("rsq", names(rsq), num(rsq)))
  put(out, file)
  mi <- quietly(lavaan::modindices(fit, sort = TRUE, maximum.number = 50))
  if (!is.null(mi)) {
    put(c(tab("lhs", "op", "rhs", "mi", "epc", "sepc.all"),
          tab(mi$lhs, mi$op, mi$rhs, num(mi$mi), num(mi$epc), num(mi$sepc.all))), mi_file)
  }
}
