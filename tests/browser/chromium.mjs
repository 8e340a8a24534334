// What the browser tests share: Debian's Chromium found on PATH, started so
// that it asks nothing of the closed network, and the check they fail by.

import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

// Without the background-networking flags Chromium keeps trying hosts this
// machine cannot reach.
export const ChromiumFlags = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
];
export const StepTimeoutMs = 30000;

export function findOnPath(name) {
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
        const candidate = path.join(dir, name);
        try {
            fs.accessSync(candidate, fs.constants.X_OK);
            return candidate;
        } catch {
            // not in this folder
        }
    }
    throw new Error(`${name} is not on PATH`);
}

export function check(condition, what) {
    if (!condition) throw new Error(what);
}

// Chromium with a profile of its own in profileDir, and its first page, whose
// steps time out after StepTimeoutMs.
export async function openChromium(profileDir) {
    const context = await chromium.launchPersistentContext(profileDir, {
        executablePath: findOnPath('chromium'),
        headless: true,
        args: ChromiumFlags,
        timeout: 60000,
    });
    const page = context.pages()[0] ?? await context.newPage();
    page.setDefaultTimeout(StepTimeoutMs);
    return { context, page };
}
