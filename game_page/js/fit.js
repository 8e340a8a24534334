// The size the question's text is shown at: the largest that fits on the
// stage. Trying a size lays the whole text out, so the search tries whole
// pixels only and ends after about log2(max - min) + 2 tries whatever the
// bounds are (a bisection on fractional bounds could stand still for ever).

// The largest whole size from min to max at which fits(size) holds, or min
// when none above it does. fits must hold at every size below one it holds
// at, as a text does: smaller letters take less room.
function largestFittingSize(fits, min, max) {
    let low = min;               // the answer unless a larger size fits
    let high = Math.floor(max);  // the largest size to try
    if (!(high > low)) return low;
    if (fits(high)) return high;
    // From here on fits(high) is false and low is the answer's floor.
    while (high - low > 1) {
        const middle = low + Math.floor((high - low) / 2);
        if (fits(middle)) low = middle;
        else high = middle;
    }
    return low;
}
