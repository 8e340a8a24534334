// The runs of a row's cells, by their index in the row, that lie outside
// [from, to] em of the table (the widths given, the team's first): at the
// opening such a run is one cell spanning its columns, the others left out, so
// the frame lays out and paints only the cells it can show. The total and
// the place always show: they stay at the window's right edge.
function cellsOutside(widths, columns, from, to) {
    const runs = [];
    let left = widths[0];
    columns.forEach((column, i) => {
        const right = left + widths[i + 1];
        const out = (right < from || left > to) && column.kind !== 'total' && column.kind !== 'place';
        const last = runs[runs.length - 1];
        if (out && last && last.to === i + 1) last.to = i + 2;
        else if (out) runs.push({ from: i + 1, to: i + 2 });
        left = right;
    });
    return runs.filter((run) => run.to - run.from > 1);
}
