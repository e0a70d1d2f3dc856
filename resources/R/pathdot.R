# Path diagrams as graphviz DOT text, which the program draws with graphviz's dot. A diagram shows
# the observed variables of a model as boxes and its latent factors as ellipses, each regression
# and loading as an arrow labelled with its standardized coefficient and, where asked, each
# covariance of two variables as a dashed arrow both ways. Variances are never drawn.

# A text as the inside of a DOT string in double quotes.
tesmora_dot_escape <- function(text) {
  text <- gsub("\\", "\\\\", text, fixed = TRUE)
  text <- gsub("\"", "\\\"", text, fixed = TRUE)
  gsub("[[:cntrl:]]", " ", text)
}

tesmora_stars <- function(p) {
  ifelse(is.na(p), "", ifelse(p < 0.001, "***", ifelse(p < 0.01, "**", ifelse(p < 0.05, "*", ""))))
}

# paths: a fitted lavaan model, or a list or data frame of paths with the elements lhs, op, rhs,
#   est.std (the standardized coefficient) and pvalue, as lavaan names them: op "~" is the
#   regression of lhs on rhs, "=~" the loading of indicator rhs on factor lhs, "~~" a covariance;
#   other rows are left out. Of a lavaan model the coefficients are its standardized (std.all)
#   estimates with the p-values of the estimates.
# file: the DOT file, written in UTF-8.
# rankdir: "LR" draws the paths from left to right, "TB" from top to bottom.
# digits: the decimals of the coefficients.
# sig: a coefficient is shown where its p-value is below sig, or unknown (a fixed path).
# stars: the operators whose coefficients get their significance marks (* p < .05, ** p < .01,
#   *** p < .001), such as "~" for the regressions.
# covariances: whether the covariances of two different variables are drawn.
# A diagram that cannot be drawn (a model lavaan found no solution for) leaves no file; its error
# goes to R's log and the script goes on.
tesmora_path_dot <- function(paths, file, ...) {
  tryCatch(tesmora_path_dot_file(paths, file, ...), error = function(e) {
    unlink(file)
    message("Error: no path diagram: ", conditionMessage(e))
  })
  invisible(NULL)
}

tesmora_path_dot_file <- function(paths, file, rankdir = c("LR", "TB"), digits = 2, sig = 1, stars = character(0),
                                  covariances = FALSE) {
  rankdir <- match.arg(rankdir)
  if (inherits(paths, "lavaan")) {
    estimates <- lavaan::parameterEstimates(paths, standardized = TRUE)
    paths <- list(lhs = estimates$lhs, op = estimates$op, rhs = estimates$rhs, est.std = estimates$std.all,
                  pvalue = estimates$pvalue)
  }
  paths <- as.data.frame(paths[c("lhs", "op", "rhs", "est.std", "pvalue")], stringsAsFactors = FALSE)
  drawn <- paths$op %in% c("~", "=~") | (covariances & paths$op == "~~" & paths$lhs != paths$rhs)
  paths <- paths[drawn, , drop = FALSE]

  latent <- unique(paths$lhs[paths$op == "=~"])
  regression <- paths$op == "~"
  from <- ifelse(regression, paths$rhs, paths$lhs)
  to <- ifelse(regression, paths$lhs, paths$rhs)
  nodes <- unique(c(from, to))
  id <- function(name) paste0("v", match(name, nodes))
  node_lines <- sprintf("  %s [label=\"%s\", shape=%s];", id(nodes), tesmora_dot_escape(nodes),
                        ifelse(nodes %in% latent, "ellipse", "box"))

  shown <- is.na(paths$pvalue) | paths$pvalue < sig
  marks <- ifelse(paths$op %in% stars, tesmora_stars(paths$pvalue), "")
  labels <- ifelse(shown, paste0(formatC(paths$est.std, format = "f", digits = digits), marks), "")
  style <- ifelse(paths$op == "~~", ", style=dashed, dir=both", "")
  edge_lines <- sprintf("  %s -> %s [label=\"%s\"%s];", id(from), id(to), tesmora_dot_escape(labels), style)

  con <- file(file, open = "w", encoding = "UTF-8")
  on.exit(close(con))
  writeLines(c("digraph paths {", sprintf("  graph [rankdir=%s];", rankdir),
               "  node [fontname=\"Helvetica\"];", "  edge [color=\"black\", fontname=\"Helvetica\"];",
               node_lines, edge_lines, "}"), con)
  invisible(NULL)
}
