// Marking teams beyond the first ten by number (K, the number, Enter) and
// recording a dispute on a question (D): panels over the question screen.

function numberPanel(app, { id, title, label, action }) {
    const message = el('p', { class: 'goto-message', role: 'status' });
    const input = el('input', { type: 'text', inputmode: 'numeric', id, autocomplete: 'off', size: 6 });
    const teams = app.saved.state.teams.length;
    const form = el('form', { class: 'panel', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': `${id}-title`,
        onsubmit: (event) => {
            event.preventDefault();
            const n = Number(input.value.trim());
            if (!Number.isInteger(n) || n < 1 || n > teams) {
                message.textContent = `В игре команды с 1 по ${teams}.`;
                input.select();
                return;
            }
            action(n - 1);
        } },
        el('h2', { id: `${id}-title` }, title),
        el('label', { for: id }, `${label}, от 1 до ${teams}: `), input, message,
        el('div', { class: 'actions' }, el('button', { type: 'submit', class: 'primary' }, 'Отметить'),
            button('Отмена', () => app.closePanel())));
    form.focusFirst = () => input.focus();
    return form;
}

function teamNumberPanel(app) {
    return numberPanel(app, { id: 'team-number', title: 'Команда взяла вопрос', label: 'Номер команды',
        action: (team) => {
            app.closePanel();
            app.mark(team);
        } });
}

// The team of the last mark on this question is picked at first; the
// comment is what the team answered or argues.
function disputePanel(app) {
    const { saved } = app;
    const place = saved.state.place;
    const picked = app.lastMark?.place === place ? app.lastMark.team : 0;
    const select = el('select', { id: 'dispute-team' }, saved.state.teams.map((_, team) =>
        el('option', { value: team, selected: team === picked }, `${team + 1}. ${saved.teamName(team)}`)));
    const comment = el('textarea', { id: 'dispute-comment', rows: 3, maxlength: 1000 });
    const earlier = saved.state.disputes.filter((d) => d.place === place);
    const form = el('form', { class: 'panel', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'dispute-title',
        onsubmit: (event) => {
            event.preventDefault();
            saved.addDispute(place, Number(select.value), comment.value.trim());
            app.closePanel();
            app.showMarks(Number(select.value));
        } },
        el('h2', { id: 'dispute-title' }, `Спорный ответ: ${app.game.heading(place)}`),
        el('label', { for: 'dispute-team' }, 'Команда '), select,
        el('label', { for: 'dispute-comment', class: 'block' }, 'Ответ команды или комментарий'), comment,
        earlier.length ? el('ul', { class: 'disputes' }, earlier.map((d) =>
            el('li', {}, `${saved.teamName(d.team)}: ${d.comment || 'без комментария'} — ${DisputeOutcomeWords[d.outcome] || 'не решён'}`))) : null,
        el('p', { class: 'note' }, 'Спор решается в счёте (S): принять или отклонить.'),
        el('div', { class: 'actions' }, el('button', { type: 'submit', class: 'primary' }, 'Записать спор'),
            button('Отмена', () => app.closePanel())));
    form.focusFirst = () => select.focus();
    return form;
}
