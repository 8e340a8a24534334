// Where the game goes on a step forward or back, and the times of the timer
// there. A position is { view, place, step, item }: the screen ('start',
// 'play', 'break' or 'end'), the question, 'question' or 'answer', and the
// item of a blitz, a duplet or a theme on show. Between tours the game stops
// at a break, which names the tour to come (its place is that tour's first
// question). No DOM: the page and Node share it.

function itemCount(game, place) {
    return game.items(place)?.items.length || 0;
}

// Whether another tour, or another pack, starts at place.
function startsTour(game, place) {
    return place > 0 && place < game.count && game.tourAt(place).place === place;
}

function stepForward(game, { view, place, step, item }, started) {
    if (view === 'start')
        return game.count ? { view: 'play', place, step: started ? step : 'question', item: started ? item : 0 } : null;
    if (view === 'break') return { view: 'play', place, step: 'question', item: 0 };
    if (view !== 'play') return null;
    if (step === 'question' && item + 1 < itemCount(game, place)) return { view, place, step, item: item + 1 };
    if (step === 'question') return { view, place, step: 'answer', item };
    if (place + 1 < game.count) return { view: startsTour(game, place + 1) ? 'break' : view, place: place + 1, step: 'question', item: 0 };
    return { view: 'end', place, step, item };
}

// The next button's words: where stepForward goes from a started game's
// question or answer.
function nextStepLabel(game, position) {
    const to = stepForward(game, position, true);
    if (!to || to.view === 'end') return 'Итоги';
    if (to.place !== position.place) return 'Следующий вопрос';
    return to.step === 'answer' ? 'Ответ' : `Пункт ${to.item + 1}`;
}

function stepBack(game, { view, place, step, item }) {
    const lastItem = (at) => Math.max(0, itemCount(game, at) - 1);
    if (view === 'end') return { view: 'play', place, step: 'answer', item };
    if (view === 'break') return { view: 'play', place: place - 1, step: 'answer', item: lastItem(place - 1) };
    if (view !== 'play') return null;
    // Back from the answer to the question's last item, as it was left.
    if (step === 'answer') return { view, place, step: 'question', item: lastItem(place) };
    if (item > 0) return { view, place, step, item: item - 1 };
    if (startsTour(game, place)) return { view: 'break', place, step, item: 0 };
    if (place > 0) return { view, place: place - 1, step: 'answer', item: lastItem(place - 1) };
    return { view: 'start', place, step, item };
}

// The timer's times at a question's item: a blitz's or duplet's item has
// its own discussion, and the time to write follows the last item only.
// times: the saved game's { discussion, writing, blitz, duplet, ownTimes },
// ownTimes the times set for one question during the game.
function timesAt(game, place, item, times) {
    const items = game.count ? game.items(place) : null;
    const own = times.ownTimes?.place === place ? times.ownTimes : null;
    const writing = own ? own.writing : times.writing;
    if (!items || !items.timed) return { discussion: own ? own.discussion : times.discussion, writing };
    return {
        discussion: own ? own.discussion : times[items.kind] || ItemTimes[items.kind],
        writing: item + 1 >= items.items.length ? writing : 0,
    };
}

// "Блиц, вопрос 2 из 3": what the item on show is, for both windows.
function itemLabel(items, item) {
    const name = { blitz: 'Блиц', duplet: 'Дуплет', theme: 'Тема' }[items.kind];
    return `${name}, ${items.kind === 'theme' ? 'вопрос' : 'часть'} ${item + 1} из ${items.items.length}`;
}

// The game's numbered tours, as the start screen, the breaks and "Перейти"
// name them: [{ place, number, title }], place the tour's first question
// (Game.tours numbers them; a warm-up before the first tour is tour 0).
function gameTours(game) {
    return game.tours.filter(hasTourNumber)
        .map((tour) => ({ place: tour.place, number: tour.number, title: game.tourCaption(tour) }));
}

function hasTourNumber(tour) {
    return Number.isInteger(tour.number);
}

// "Тур 2 из 5: Финал": the tour that starts at place, as a break names it;
// a warm-up tour by its title alone, having no number counted among them.
function tourName(game, place) {
    const tour = game.tourAt(place);
    if (tour.place !== place) return '';
    // A tour's title that only says its number says nothing more.
    const title = game.packs.length > 1 ? game.tourCaption(tour) : game.tourTitle(place);
    if (!tour.number) return title;
    const numbered = gameTours(game);
    const number = `Тур ${tour.number} из ${numbered[numbered.length - 1].number}`;
    return title ? `${number}: ${title}` : number;
}

function playedSoFar(game, place) {
    return `${place} из ${game.count} сыграно`;
}

// Where "Перейти" goes: "7" is the game's 7th question; "3.7", "3 7" or
// "тур 3, вопрос 7" the question numbered 7 of the 3rd tour (its 7th, if
// none is numbered so). -1 for what names no question.
function placeOfGoTo(game, typed) {
    const text = typed.trim().toLowerCase();
    const plain = /^\d+$/.exec(text);
    if (plain) {
        const n = Number(text);
        return n >= 1 && n <= game.count ? n - 1 : -1;
    }
    const inTour = /^(?:тур\s*)?(\d+)\s*(?:[.,:\s]\s*)(?:вопрос\s*)?(\d+)$/.exec(text);
    if (!inTour) return -1;
    const tours = game.tours;
    const tour = tours.findIndex((t) => t.number === Number(inTour[1]));
    if (tour < 0) return -1;
    const first = tours[tour].place;
    const end = tour + 1 < tours.length ? tours[tour + 1].place : game.count;
    for (let place = first; place < end; ++place)
        if (String(game.place(place).question.number).trim() === inTour[2]) return place;
    const nth = first + Number(inTour[2]) - 1;
    return Number(inTour[2]) >= 1 && nth < end ? nth : -1;
}
