package soak;

import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.HexFormat;

/**
 * A fingerprint of everything a call left behind, so that the serial replay
 * compares bit for bit without keeping every array. Doubles go in through
 * doubleToLongBits, so every NaN counts as the same value.
 */
final class Digest {
    private final MessageDigest sha;

    Digest() {
        try {
            sha = MessageDigest.getInstance("SHA-256");
        } catch (NoSuchAlgorithmException e) {
            throw new IllegalStateException(e);
        }
    }

    Digest put(long value) {
        for (int shift = 56; shift >= 0; shift -= 8) {
            sha.update((byte) (value >>> shift));
        }
        return this;
    }

    Digest put(String text) {
        if (text == null) {
            return put(-1L);
        }
        // Char by char: an encoder would turn a lone surrogate into '?'.
        put(text.length());
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            sha.update((byte) (c >>> 8));
            sha.update((byte) c);
        }
        return this;
    }

    Digest put(int[] values) {
        if (values == null) {
            return put(-1L);
        }
        put(values.length);
        for (int v : values) {
            put(v);
        }
        return this;
    }

    Digest put(double[] values) {
        if (values == null) {
            return put(-1L);
        }
        put(values.length);
        for (double v : values) {
            put(Double.doubleToLongBits(v));
        }
        return this;
    }

    Digest put(String[] values) {
        if (values == null) {
            return put(-1L);
        }
        put(values.length);
        for (String v : values) {
            put(v);
        }
        return this;
    }

    Digest put(Throwable thrown) {
        return put(thrown == null ? "returned" : thrown.getClass().getName());
    }

    String hex() {
        return HexFormat.of().formatHex(sha.digest());
    }
}
