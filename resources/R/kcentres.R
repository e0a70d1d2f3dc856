# k-medians clustering and the plots of the k-centres analysis.

# The geometric median of the rows of X (Weiszfeld's iteration from `start`); a point that falls
# on a row steps over it by leaving that row out of the weights.
GeometricMedian <- function(X, start, tol = 1e-12, max.iter = 10000) {
  y <- start
  for (it in seq_len(max.iter)) {
    d <- sqrt(rowSums(sweep(X, 2, y)^2))
    keep <- d > tol * (1 + sqrt(sum(y^2)))
    if (!any(keep)) return(y)
    w <- 1 / d[keep]
    nxt <- colSums(X[keep, , drop = FALSE] * w) / sum(w)
    if (sqrt(sum((nxt - y)^2)) <= tol * (1 + sqrt(sum(y^2)))) return(nxt)
    y <- nxt
  }
  y
}

# k-medians with the arguments and result shape of Gmedian's kGmedian: from k-means starts, cases
# go to the nearest centre (Euclidean) and centres move to their members' geometric median until
# no case moves or iter.max; the best of nstart starts by the sum of distances to the centres.
kGmedian <- function(X, ncenters, iter.max = 25, nstartkmeans = 25, gamma = 1, alpha = 0.75, nstart = 25) {
  X <- as.matrix(X)
  best <- NULL
  for (s in seq_len(nstart)) {
    centers <- kmeans(X, ncenters, nstart = 1)$centers
    cluster <- integer(0)
    for (it in seq_len(iter.max)) {
      d2 <- sapply(seq_len(ncenters), function(p) rowSums(sweep(X, 2, centers[p, ])^2))
      moved <- max.col(-d2, ties.method = "first")
      if (identical(moved, cluster)) break
      cluster <- moved
      for (p in seq_len(ncenters)) {
        members <- X[cluster == p, , drop = FALSE]
        if (nrow(members) > 0) centers[p, ] <- GeometricMedian(members, colMeans(members))
      }
    }
    cost <- sum(sqrt(rowSums((X - centers[cluster, , drop = FALSE])^2)))
    if (is.null(best) || cost < best$cost) best <- list(cluster = cluster, centers = centers, cost = cost)
  }
  dimnames(best$centers) <- list(seq_len(ncenters), colnames(X))
  list(cluster = best$cluster, centers = best$centers)
}

# The plot that helps to choose the number of clusters, from kmeans(dat, K, nstart = 5) for
# K = 1..maxK: 1 the mean silhouette width, 2 the explained share 1 - WSS/TSS, 3 the mean
# distance within the clusters, 4 f(K) with its 0.85 line.
OptimalClusterPlot <- function(dat, maxK, criterion) {
  X <- as.matrix(dat)
  d <- dist(X)
  tss <- sum(scale(X, scale = FALSE)^2)
  fits <- lapply(seq_len(maxK), function(K) kmeans(X, K, nstart = 5))
  value <- sapply(seq_len(maxK), function(K) {
    cl <- fits[[K]]$cluster
    if (criterion == 1) {
      if (K < 2) return(0)
      return(mean(cluster::silhouette(cl, d)[, 3]))
    }
    if (criterion == 2) return(1 - fits[[K]]$tot.withinss / tss)
    if (criterion == 3) {
      within <- sapply(unique(cl), function(p) if (sum(cl == p) < 2) 0 else mean(dist(X[cl == p, , drop = FALSE])))
      return(mean(within))
    }
    NA
  })
  if (criterion == 4) {
    v <- ncol(X)
    a <- numeric(maxK)
    value[1] <- 1
    for (K in seq_len(maxK)[-1]) {
      a[K] <- if (K == 2) 1 - 3 / (4 * v) else a[K - 1] + (1 - a[K - 1]) / 6
      previous <- fits[[K - 1]]$tot.withinss
      value[K] <- if (previous == 0) 1 else fits[[K]]$tot.withinss / (a[K] * previous)
    }
  }
  name <- c("silhouette", "Adjusted_Rsquared", "dissimilarity", "distortion_fK")[criterion]
  plot(seq_len(maxK), value, type = "b", pch = 19, xlab = "Number of clusters", ylab = name, main = name)
  if (criterion == 4) abline(h = 0.85, lty = 2)
}

# The k-medians clusters with their medians: a plain scatter of two variables, else the plane of
# the first two principal components of the data standardized by its overall mean and spread.
KmediansPlot <- function(dat, ca, k, title) {
  X <- as.matrix(dat)
  pch_v <- as.numeric(factor(ca$cluster)) + 14
  if (ncol(X) == 2) {
    plot(X, col = ca$cluster, cex = 0.5, pch = pch_v, main = title)
    points(ca$centers, col = 1:k, pch = 14 + 1:k, cex = 2)
    return(invisible())
  }
  Mt <- mean(colMeans(X))
  SDt <- sqrt(mean(apply(X, 2, var)))
  e <- eigen(cor(X))
  share <- sprintf("(%.1f%%)", 100 * e$values[1:2] / ncol(X))
  scores <- ((X - Mt) / SDt) %*% e$vectors[, 1:2]
  m <- diag(c(-1 / sd(scores[, 1]), 1 / sd(scores[, 2])))
  medians <- (((ca$centers - Mt) / SDt) %*% e$vectors[, 1:2]) %*% m
  plot(scores %*% m, col = ca$cluster, cex = 0.5, xlab = paste("Dim1", share[1]), ylab = paste("Dim2", share[2]),
       cex.main = 1, pch = pch_v, main = "k-medians cluster plot in the plane of the 1st two princ. components")
  points(medians, col = 1:k, pch = 14 + 1:k, cex = 2)
}
