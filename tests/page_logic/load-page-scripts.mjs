// Loads some of the game page's scripts, as the page runs them (one after
// another in one global scope), into a context of their own, with the
// browser's objects they use handed in: a test gives its own storage and
// clock. What the scripts declare at the top level is read back by name.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const pageScripts = fileURLToPath(new URL('../../game_page/js/', import.meta.url));

export function loadPageScripts(names, globals = {}) {
    const context = vm.createContext({ console, ...globals });
    for (const name of names) vm.runInContext(readFileSync(pageScripts + name, 'utf8'), context, { filename: name });
    // Classes and constants declared with let, const or class are not the
    // context's properties; ask the context for each by name.
    return new Proxy({}, { get: (_, name) => vm.runInContext(String(name), context) });
}

// A stand-in for localStorage over a Map, shared by the "tabs" given it.
export class MemoryStorage {
    constructor() {
        this.items = new Map();
    }
    getItem(key) {
        return this.items.has(key) ? this.items.get(key) : null;
    }
    setItem(key, value) {
        this.items.set(key, String(value));
    }
    removeItem(key) {
        this.items.delete(key);
    }
}

// Objects made inside the context have its prototypes, which deepEqual
// tells apart from this realm's: compare their plain copy.
export const plain = (value) => JSON.parse(JSON.stringify(value));
