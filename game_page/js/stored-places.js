// The places of a game whose packs are held compactly (pack-store.js),
// made one at a time when asked for. The whole archive has some 300 000
// questions: an object for each, made while the files were read, took the
// page's thread longer than the rest of its reading, and its garbage
// collections more. Each pack keeps its questions' tours (questionTours),
// the store each pack's first place; the rest follows from those.
class StoredPlaces {
    constructor(store, packs) {
        this.store = store;
        this.packs = packs;
    }

    get length() { return this.store.count; }

    // As an array's at(), for a place of the game (undefined for any other).
    at(place) {
        if (!Number.isInteger(place) || place < 0 || place >= this.length) return undefined;
        const packIndex = this.packIndexOf(place);
        return this.made(packIndex, place - this.store.firstPlaces[packIndex]);
    }

    // Every place in the game's order, each made for the call.
    forEach(fn) {
        let place = 0;
        this.packs.forEach((pack, packIndex) => {
            for (let index = 0; index < pack.questionTours.length; ++index) fn(this.made(packIndex, index), place++);
        });
    }

    // The last pack that starts at or before the place: a pack of no
    // questions starts where the next one does, and holds none of them.
    packIndexOf(place) {
        const starts = this.store.firstPlaces;
        let [low, high] = [0, starts.length - 1];
        while (low < high) {
            const mid = (low + high + 1) >> 1;
            if (starts[mid] <= place) low = mid; else high = mid - 1;
        }
        return low;
    }

    made(packIndex, index) {
        const pack = this.packs[packIndex];
        const tour = pack.questionTours[index];
        return new StoredPlace(this.store, pack, packIndex, index, tour < 0 ? undefined : tour);
    }
}

// One of those places: its question is read from the store when asked
// for; its tour is at hand.
class StoredPlace {
    constructor(store, pack, packIndex, index, tour) {
        this.store = store;
        this.pack = pack;
        this.packIndex = packIndex;
        this.index = index;
        this.tour = tour;
    }

    get question() { return this.store.question(this.packIndex, this.index); }
}

