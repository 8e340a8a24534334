// Reading the game page's score sheet, for the browser tests that check it.

// The sheet's rows, the take counts last, as the cells' texts; a question's
// cell reads "✓" where it shows its tick (every one holds it, hidden unless
// taken).
export const sheetCells = (page) => page.locator('.sheet tbody tr, .sheet tfoot tr')
    .evaluateAll((rows) => rows.map((row) => [...row.cells].map((cell) =>
        (cell.classList.contains('mark') ? (cell.classList.contains('taken') ? '✓' : '') : cell.textContent))));
