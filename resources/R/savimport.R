# Reading an SPSS system file for the program's import, with haven. The scripts that call these
# functions hold only the file's path, as a string literal; what the file holds (names, labels,
# values) leaves R only as data, in files whose layout the program reads:
#   dims file: the number of cases read, then the number of variables, one per line;
#   numbers file: the doubles of the numeric, date and time variables, all cases of one variable
#              after the other's, as writeBin writes them (NA for a missing value); dates and
#              times in SPSS's own units (see tesmora_spss_units);
#   texts file: one line per case with the cells of the text variables, TAB between them, an
#              empty cell for a missing value;
#   features file: one line per variable, TAB between escaped fields (see tesmora_sav_features).

# The SPSS formats whose values haven gives as dates (days since 1970), date-times (seconds since
# 1970) and times (seconds): as a Date, POSIXct or hms, or, for a variable with value labels or
# missing codes, as a labelled number of these units.
tesmora_date_formats <- c(DATE = "date", ADATE = "date", EDATE = "date", JDATE = "date", SDATE = "date",
                          DATETIME = "datetime", TIME = "time", DTIME = "time")

# A variable's SPSS format ("TIME11.2"), empty when haven gives none, and its decimals (2).
tesmora_format <- function(x) {
  format <- attr(x, "format.spss", exact = TRUE)
  if (is.null(format)) "" else format[1]
}
tesmora_format_decimals <- function(x) {
  format <- tesmora_format(x)
  if (grepl("\\.[0-9]+$", format)) as.integer(sub(".*\\.", "", format)) else 0L
}

# What the table makes of a column: a number, a text, or a date, date-time or time.
tesmora_sav_kind <- function(x) {
  if (inherits(x, "Date")) return("date")
  if (inherits(x, "POSIXt")) return("datetime")
  if (inherits(x, "hms") || inherits(x, "difftime")) return("time")
  if (inherits(x, "haven_labelled") && typeof(x) == "double") {
    kind <- tesmora_date_formats[sub("[0-9.]+$", "", tesmora_format(x))]
    if (!is.na(kind)) return(unname(kind))
  }
  if (is.numeric(x) || is.logical(x)) return("numeric")
  "string"
}

# Values of a numeric, date or time column, without its class, as doubles: dates and date-times
# as seconds since 14 October 1582, as SPSS keeps them, times as seconds.
tesmora_spss_units <- function(values, kind) {
  values <- as.numeric(values)
  switch(kind, date = values * 86400 + 12219379200, datetime = values + 12219379200, values)
}

# Codes at full precision: whole numbers as integers, others with 17 significant digits, which
# read back as the same double (the program shortens them); empty for a missing value.
tesmora_number_text <- function(x) {
  out <- character(length(x))
  finite <- is.finite(x)
  whole <- finite & abs(x) <= .Machine$integer.max & x == trunc(x)
  out[whole] <- as.character(as.integer(x[whole]))
  other <- finite & !whole
  out[other] <- sprintf("%.17g", x[other])
  out
}

# The cell texts of a text column's values. TAB, CR and LF inside a text become blanks, so that
# every line keeps its cells.
tesmora_cell_text <- function(values) {
  out <- gsub("[\t\r\n]", " ", enc2utf8(values))
  out[is.na(values)] <- ""
  out
}

# Writes the dims file, the numbers file and the texts file of at most max_cases cases and
# max_variables variables. No more than max_cases + 1 cases are read, whatever the file holds: the
# dims file then gives max_cases + 1, which says that the file holds more.
tesmora_sav_data <- function(path, numbers_file, texts_file, dims_file, max_cases, max_variables) {
  d <- haven::read_sav(path, user_na = TRUE, n_max = max_cases + 1)
  writeLines(format(dim(d), scientific = FALSE, trim = TRUE), dims_file)
  cases <- min(nrow(d), max_cases)
  variables <- seq_len(min(ncol(d), max_variables))
  kinds <- vapply(d[variables], tesmora_sav_kind, "")
  numbers <- file(numbers_file, open = "wb")
  # A column is written in pieces: the memory of a piece's copy and of writeBin's buffer is used
  # again for the next, where whole columns would take fresh memory for each.
  piece <- 65536
  if (cases > 0) for (j in variables[kinds != "string"]) {
    values <- unclass(d[[j]])
    for (start in seq(1, cases, by = piece)) {
      writeBin(tesmora_spss_units(values[start:min(cases, start + piece - 1)], kinds[j]), numbers)
    }
  }
  close(numbers)
  # User-missing codes stay values, as read with user_na = TRUE.
  texts <- variables[kinds == "string"]
  columns <- lapply(d[texts], function(x) as.character(unclass(x)))
  rm(d)
  con <- file(texts_file, open = "wb")
  on.exit(close(con))
  chunk <- 50000
  if (cases == 0 || length(texts) == 0) return(invisible())
  for (start in seq(1, cases, by = chunk)) {
    rows <- start:min(cases, start + chunk - 1)
    cells <- lapply(columns, function(values) tesmora_cell_text(values[rows]))
    writeLines(do.call(paste, c(unname(cells), sep = "\t")), con, sep = "\n", useBytes = TRUE)
  }
}

# "\" , TAB, CR and LF written as \\, \t, \r and \n, so that a field holds no separator.
tesmora_escape <- function(x) {
  x <- enc2utf8(as.character(x))
  x[is.na(x)] <- ""
  x <- gsub("\\", "\\\\", x, fixed = TRUE)
  x <- gsub("\t", "\\t", x, fixed = TRUE)
  x <- gsub("\r", "\\r", x, fixed = TRUE)
  gsub("\n", "\\n", x, fixed = TRUE)
}

tesmora_code_text <- function(codes) {
  if (is.numeric(codes)) tesmora_number_text(as.numeric(codes)) else as.character(codes)
}

# One line per variable (at most max_variables), its fields:
#   index, name, kind, the decimals of its SPSS format, variable label,
#   the number of value labels, then code and label of each,
#   the number of missing codes, then each code,
#   the lower and upper end of the missing range (empty without one; -Inf and Inf for open ends).
tesmora_sav_features <- function(path, features_file, max_variables) {
  d <- haven::read_sav(path, user_na = TRUE, n_max = 0)
  con <- file(features_file, open = "wb")
  on.exit(close(con))
  for (j in seq_len(min(ncol(d), max_variables))) {
    x <- d[[j]]
    label <- attr(x, "label", exact = TRUE)
    labels <- attr(x, "labels", exact = TRUE)
    pairs <- if (length(labels) == 0) character(0) else
      as.vector(rbind(tesmora_code_text(unname(unclass(labels))), names(labels)))
    codes <- attr(x, "na_values", exact = TRUE)
    range <- attr(x, "na_range", exact = TRUE)
    range_text <- if (length(range) != 2) c("", "") else
      ifelse(is.finite(range), tesmora_number_text(range), ifelse(range < 0, "-Inf", "Inf"))
    fields <- c(j, names(d)[j], tesmora_sav_kind(x), tesmora_format_decimals(x), if (is.null(label)) "" else label,
                length(labels), pairs, length(codes), tesmora_code_text(codes), range_text)
    writeLines(paste(tesmora_escape(fields), collapse = "\t"), con, sep = "\n", useBytes = TRUE)
  }
}
