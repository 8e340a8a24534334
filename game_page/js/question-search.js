// Finding the questions whose text has a word, over every question of the
// game: their texts, small letters and ё as е, are put together once, at
// the first search, into one string that the browser's own indexOf runs
// through, so a search of the whole archive is one pass over one string.

function searchForm(text) {
    return text.toLowerCase().replace(/ё/g, 'е');
}

class QuestionSearch {
    constructor(game) {
        this.game = game;
        this.text = null;
        this.starts = null;  // where each place's text starts in this.text
    }

    build() {
        const parts = [];
        this.starts = new Float64Array(this.game.count);
        let at = 0;
        this.game.places.forEach(({ question }, place) => {
            const text = searchForm([blocksText(question.theme), blocksText(question.text)].join(' '));
            this.starts[place] = at;
            parts.push(text);
            at += text.length + 1;
        });
        // A line break between texts, so no word runs from one into the next.
        this.text = parts.join('\n');
    }

    placeAt(offset) {
        let low = 0;
        let high = this.starts.length - 1;
        while (low < high) {
            const middle = (low + high + 1) >> 1;
            if (this.starts[middle] <= offset) low = middle;
            else high = middle - 1;
        }
        return low;
    }

    // The places whose text has the word (or words, as typed), in the game's order.
    find(word) {
        if (this.game.store) return this.game.store.find(word);
        const key = searchForm(word.trim().replace(/\s+/g, ' '));
        if (!key || !this.game.count) return [];
        if (this.text === null) this.build();
        const hits = [];
        for (let at = this.text.indexOf(key); at >= 0;) {
            const place = this.placeAt(at);
            hits.push(place);
            const next = place + 1 < this.starts.length ? this.starts[place + 1] : this.text.length;
            at = this.text.indexOf(key, next);
        }
        return hits;
    }
}
