// The question's timer: the discussion, then the time to write the answer.
// A short signal when ten seconds of the discussion are left, a long one at
// its end, another when the writing time is over. The signals are tones
// made with the Web Audio API; there are no sound files.

const WarningBefore = 10;  // seconds of discussion left at the short signal

const SignalTones = {
    warning: { frequency: 880, seconds: 0.25 },
    discussionOver: { frequency: 660, seconds: 1.2 },
    writingOver: { frequency: 440, seconds: 0.8 },
};

class Signals {
    constructor() {
        this.muted = false;
        this.context = null;
    }

    // Browsers let a page make sound only after the user did something on
    // it, so the audio starts at the host's first press of the timer.
    wake() {
        if (this.context || typeof AudioContext !== 'function') return;
        try {
            this.context = new AudioContext();
        } catch {
            this.context = null;  // no audio here: the timer still counts
        }
    }

    play(name) {
        this.onSignal?.(name);
        if (this.muted || !this.context) return;
        if (this.context.state === 'suspended') this.context.resume().catch(() => {});
        const tone = SignalTones[name];
        const now = this.context.currentTime;
        const oscillator = this.context.createOscillator();
        const gain = this.context.createGain();
        oscillator.frequency.value = tone.frequency;
        // Soft edges, so the tone does not click.
        gain.gain.setValueAtTime(0, now);
        gain.gain.linearRampToValueAtTime(0.4, now + 0.02);
        gain.gain.setValueAtTime(0.4, now + tone.seconds - 0.05);
        gain.gain.linearRampToValueAtTime(0, now + tone.seconds);
        oscillator.connect(gain).connect(this.context.destination);
        oscillator.start(now);
        oscillator.stop(now + tone.seconds);
    }
}

class GameTimer {
    // onChange is called whenever what the timer shows changes; now() gives
    // the clock's milliseconds (Date.now in the page).
    constructor(signals, onChange, now = () => Date.now()) {
        this.signals = signals;
        this.onChange = onChange;
        this.now = now;
        this.discussion = DefaultTimes.discussion;
        this.writing = DefaultTimes.writing;
        this.reset();
    }

    setTimes(discussion, writing) {
        this.discussion = discussion;
        this.writing = writing;
        this.reset();
    }

    get running() { return this.startedAt !== null; }

    reset() {
        clearTimeout(this.pending);
        this.pending = null;
        this.startedAt = null;   // now() when it last started running
        this.elapsedBefore = 0;  // ms run before that
        this.signalled = 0;      // how many of the signals have sounded
        this.onChange?.();
    }

    // Start, pause, resume; a timer whose time is over starts again.
    toggle() {
        this.signals.wake();
        if (this.running) {
            this.elapsedBefore = this.elapsed();
            this.startedAt = null;
            clearTimeout(this.pending);
        } else {
            if (this.view().phase === 'over') this.reset();
            this.startedAt = this.now();
            this.tick();
        }
        this.onChange?.();
    }

    elapsed() {
        return Math.max(0, this.elapsedBefore + (this.running ? this.now() - this.startedAt : 0));
    }

    // Where the timer stands, as the saved game keeps it: null at its start.
    snapshot() {
        return this.running || this.elapsedBefore ? { elapsed: this.elapsedBefore, startedAt: this.startedAt } : null;
    }

    // Stands where the snapshot says (another tab's, or the one before a
    // reload), running on if it ran; the signals already past stay silent.
    restore(snapshot) {
        clearTimeout(this.pending);
        this.pending = null;
        this.startedAt = snapshot ? snapshot.startedAt : null;
        this.elapsedBefore = snapshot ? snapshot.elapsed : 0;
        const ms = this.elapsed();
        this.signalled = this.signalTimes().filter(([, at]) => ms >= at * 1000).length;
        if (this.running) this.tick();
        else this.onChange?.();
    }

    // The moments of the signals, in seconds from the start.
    signalTimes() {
        const times = [];
        if (this.discussion > WarningBefore) times.push(['warning', this.discussion - WarningBefore]);
        times.push(['discussionOver', this.discussion]);
        // A blitz's item before the last has no writing time of its own.
        if (this.writing > 0) times.push(['writingOver', this.discussion + this.writing]);
        return times;
    }

    // Sounds the signals that are due, then waits for the next whole second.
    tick() {
        const ms = this.elapsed();
        const signals = this.signalTimes();
        while (this.signalled < signals.length && ms >= signals[this.signalled][1] * 1000)
            this.signals.play(signals[this.signalled++][0]);
        if (ms >= (this.discussion + this.writing) * 1000) {
            this.elapsedBefore = (this.discussion + this.writing) * 1000;
            this.startedAt = null;
        } else if (this.running) {
            this.pending = setTimeout(() => this.tick(), 1000 - (ms % 1000));
        }
        this.onChange?.();
    }

    // What to show: the phase and its seconds left.
    view() {
        const seconds = Math.floor(this.elapsed() / 1000);
        if (seconds < this.discussion) return { phase: 'discussion', left: this.discussion - seconds };
        if (seconds < this.discussion + this.writing)
            return { phase: 'writing', left: this.discussion + this.writing - seconds };
        return { phase: 'over', left: 0 };
    }
}
