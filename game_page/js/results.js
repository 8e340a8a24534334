// The game's results as the score sheet, the scoreboard and the exported
// files show them: the scored questions grouped by tour, numbered 1 … N
// through the whole game, the totals and the places. Nothing here touches
// the page, so the rules are tried in Node.

// A tour's name on the sheet: its own title, or "Тур N"; in a game of
// several packs its number in the game and its pack's title, so each
// column says its pack.
function tourLabel(game, tour) {
    const caption = game.tourCaption(tour);
    if (game.packs.length === 1) return caption || 'Вопросы';
    return [`Тур ${tour.number}`, caption].join(' · ');
}

// A game's questions never change once it is made, and going through them
// all can take seconds (a game read from a folder of the whole archive reads
// every pack again): each game's layout is worked out once. Nothing changes
// a layout given out (playedLayout makes a new one).
const LayoutOfGame = new WeakMap();

// The sheet's columns: the warm-up questions (Game.isWarmUp), shown apart
// and counted in nothing, then the scored ones in the game's order in runs
// of one tour of one pack. number is a scored
// question's number through the game, as the rating site counts them.
function resultsLayout(game) {
    if (!LayoutOfGame.has(game)) LayoutOfGame.set(game, layoutOf(game));
    return LayoutOfGame.get(game);
}

function layoutOf(game) {
    const warmUp = [];
    const tours = [];
    const scored = [];
    const numberOf = new Map();
    game.places.forEach(({ packIndex, question }, place) => {
        if (game.isWarmUp(place)) {
            warmUp.push(place);
            return;
        }
        const last = tours[tours.length - 1];
        if (!last || last.packIndex !== packIndex || last.tour !== question.tour)
            tours.push({ packIndex, tour: question.tour, title: tourLabel(game, game.tourAt(place)), places: [] });
        tours[tours.length - 1].places.push(place);
        scored.push(place);
        numberOf.set(place, scored.length);
    });
    return { warmUp, tours, scored, numberOf };
}

// The questions the game has come to: up to the furthest one it stood at,
// was marked or disputed on. The sheet of a very long game shows these; the
// files have them all.
function playedLayout(layout, state) {
    let last = state.started ? state.place : -1;
    for (const place of Object.keys(state.marks)) last = Math.max(last, Number(place));
    for (const d of state.disputes) last = Math.max(last, d.place);
    const upToLast = (places) => places.filter((place) => place <= last);
    return {
        ...layout,
        warmUp: upToLast(layout.warmUp),
        tours: layout.tours.map((tour) => ({ ...tour, places: upToLast(tour.places) })).filter((tour) => tour.places.length),
        scored: upToLast(layout.scored),
    };
}

// Each team's mark count in every tour, and its total over the scored
// questions. marks: place -> the teams that took it.
function resultsTotals(layout, marks, teamCount) {
    const byTour = layout.tours.map(() => new Array(teamCount).fill(0));
    const total = new Array(teamCount).fill(0);
    layout.tours.forEach((tour, t) => {
        for (const place of tour.places)
            for (const team of marks[place] || []) {
                byTour[t][team] += 1;
                total[team] += 1;
            }
    });
    return { byTour, total };
}

// The place of each total: 1 for the highest; equal totals share their
// places, written as a range ("3–4").
function placesOf(totals) {
    const sorted = [...totals].sort((a, b) => b - a);
    return totals.map((value) => {
        const first = sorted.indexOf(value) + 1;
        const last = sorted.lastIndexOf(value) + 1;
        return first === last ? String(first) : `${first}–${last}`;
    });
}

// The leaders: the first place, shared or not, once it has taken anything
// (at the start no team leads, though all share the first place).
function isLeader(place, total) {
    return total > 0 && place.split('–')[0] === '1';
}

// The teams from the first place down; teams of one place in their own order.
function rankedTeams(totals) {
    return totals.map((_, team) => team).sort((a, b) => totals[b] - totals[a] || a - b);
}

function takenBy(marks, place) {
    return (marks[place] || []).length;
}

// "7/12": how many teams took the question, of how many.
function takeCount(marks, place, teamCount) {
    return `${takenBy(marks, place)}/${teamCount}`;
}

// The scoreboard as data, for the host's window and the room's alike: the
// teams from the first place down, the leaders (first place, shared or not)
// marked, and how far the game has come. view: the host's screen; at a
// break the place is the next tour's first question, still to be played.
function scoreboardData(game, saved, view = 'play') {
    const layout = resultsLayout(game);
    const { total } = resultsTotals(layout, saved.state.marks, saved.state.teams.length);
    const places = placesOf(total);
    const played = layout.scored.filter((place) => place < saved.state.place || (place === saved.state.place && view !== 'break')).length;
    return {
        title: 'Счёт',
        played: `после ${played} из ${layout.scored.length}`,
        rows: rankedTeams(total).map((team) => ({
            place: places[team], name: saved.teamName(team), total: total[team], leader: isLeader(places[team], total[team]),
        })),
    };
}
