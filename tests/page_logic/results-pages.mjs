// The page scripts the results are made of, loaded together, and small
// games for them: a pack of tours of questions, some of them warm-ups.
import { loadPageScripts, MemoryStorage } from './load-page-scripts.mjs';

export const ResultsScripts = ['game-data.js', 'question-parts.js', 'saved-game.js', 'results.js', 'team-list.js', 'stored-zip.js',
    'results-export.js', 'game-file.js'];

export function loadResults() {
    return loadPageScripts(ResultsScripts, { TextEncoder, TextDecoder });
}

// tours: the question numbers of each tour, as strings ('0' a warm-up).
export function pack(title, tours) {
    return {
        file: `${title}.txt`,
        title,
        tours: tours.map((_, i) => ({ title: `${i + 1} тур` })),
        questions: tours.flatMap((numbers, tour) => numbers.map((number) => ({ number, tour, text: [], answer: [] }))),
    };
}

// A game with its saved state, in a storage of its own: teams by name,
// marks as [place, team] pairs.
export function playedGame(page, packs, teams, marks = []) {
    const game = new page.Game({ packs });
    const saved = new page.SavedGame({ key: game.storageKey, placeCount: game.count, storage: new MemoryStorage() });
    saved.addTeams(teams.map((name) => ({ name, id: '', town: '' })), true);
    for (const [place, team] of marks) saved.toggleMark(place, team);
    return { game, saved };
}
