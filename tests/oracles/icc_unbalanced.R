# Intraclass correlation of ratings with unequal numbers of ratings per case: the one-way
# random-effects ANOVA from R's lm, then the ICC and the adjusted ICC(U) from its mean squares.
# Run: Rscript tests/oracles/icc_unbalanced.R
long <- data.frame(case = c(1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 4, 5, 5),
                   rating = c(3, 4, 5, 7, 6, 2, 2, 8, 9, 7, 9, 4, 6))
a <- anova(lm(rating ~ factor(case), long))
bms <- a["factor(case)", "Mean Sq"]
wms <- a["Residuals", "Mean Sq"]
n <- table(long$case)
m <- sum(n)
k <- length(n)
nbar <- (m - sum(n^2) / m) / (k - 1)
icc <- (bms - wms) / (bms + (nbar - 1) * wms)
c <- k * (nbar - 1) / (k * (nbar - 1) - 2)
iccu <- (bms - c * wms) / (bms + (nbar - 1) * c * wms)
cat(sprintf("BMS %.10f WMS %.10f F %.10f p %.10f\n", bms, wms, a["factor(case)", "F value"],
            a["factor(case)", "Pr(>F)"]))
cat(sprintf("nbar %.10f c %.10f ICC %.10f ICC(U) %.10f\n", nbar, c, icc, iccu))
