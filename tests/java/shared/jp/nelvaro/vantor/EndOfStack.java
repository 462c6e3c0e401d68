package jp.nelvaro.vantor;

import java.util.concurrent.atomic.AtomicReference;

/**
 * Native calls made with a thread's stack nearly used up, as deep recursion
 * in a GUI or a parser makes them: recurse until StackOverflowError, then
 * make the call at every level on the way back up, the deepest first.
 */
final class EndOfStack {
    /** A small stack, so that the recursion is short. */
    private static final long STACK_BYTES = 512 * 1024;

    /** One call and what it may leave behind. */
    interface Call {
        /** Sets up the arguments afresh; outside the call, so it may allocate freely. */
        void reset();

        void call();

        /** What the call left: completely done, or exactly as reset() left it. */
        Outcome outcome();
    }

    enum Outcome { DONE, UNCHANGED, BROKEN }

    /** How the calls at every level ended. */
    static final class Tally {
        int done;
        int unchanged;
        int broken;
        /** Calls that threw anything but StackOverflowError. */
        int otherThrows;
        Throwable firstOther;
    }

    private EndOfStack() {
    }

    /**
     * Runs the recursion on a thread of its own, after one call at an
     * ordinary depth, which must be DONE: it loads and links every class the
     * calls need.
     */
    static Tally callAtEveryLevel(Call call) throws InterruptedException {
        call.reset();
        call.call();
        if (call.outcome() != Outcome.DONE) {
            throw new AssertionError("the call does not complete even with stack to spare");
        }
        Tally tally = new Tally();
        AtomicReference<Throwable> escaped = new AtomicReference<>();
        Thread thread = new Thread(null, () -> {
            try {
                recurse(call, tally);
            } catch (Throwable t) {
                escaped.set(t);
            }
        }, "end-of-stack", STACK_BYTES);
        thread.start();
        thread.join();
        if (escaped.get() != null && !(escaped.get() instanceof StackOverflowError)) {
            throw new AssertionError("the recursion ended with " + escaped.get(), escaped.get());
        }
        return tally;
    }

    // Nothing here may need a class loaded or a call site linked for the first
    // time: the JVM cannot do that without stack either.
    private static void recurse(Call call, Tally tally) {
        try {
            recurse(call, tally);
        } catch (StackOverflowError e) {
            // The end of the stack: from here on up, every level calls.
        }
        call.reset();
        try {
            call.call();
        } catch (StackOverflowError e) {
            // The JVM refused to enter a method; the outcome says whether
            // the native call had run.
        } catch (RuntimeException | Error e) {
            tally.otherThrows++;
            if (tally.firstOther == null) {
                tally.firstOther = e;
            }
        }
        // No switch on the enum: its lookup table is a class of its own.
        Outcome outcome = call.outcome();
        if (outcome == Outcome.DONE) {
            tally.done++;
        } else if (outcome == Outcome.UNCHANGED) {
            tally.unchanged++;
        } else {
            tally.broken++;
        }
    }

    /** Every call either completed or changed nothing, and some completed at the end of the stack. */
    static void assertSound(Tally tally) {
        if (tally.firstOther != null) {
            throw new AssertionError(tally.otherThrows + " calls threw, the first " + tally.firstOther,
                    tally.firstOther);
        }
        if (tally.broken > 0 || tally.done == 0) {
            throw new AssertionError(tally.broken + " calls left a half-written result, " + tally.done
                    + " completed, " + tally.unchanged + " were refused at entry");
        }
    }
}
