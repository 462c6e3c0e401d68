package jp.nelvaro.vantor;

import java.util.Set;

/** How many settings each space group has in the catalogue, written out independently of it. */
final class Settings {
    /** The groups with origin choices 1 and 2. */
    static final Set<Integer> TWO_ORIGIN_CHOICES = Set.of(48, 50, 59, 68, 70, 85, 86, 88, 125, 126, 129, 130,
            133, 134, 137, 138, 141, 142, 201, 203, 222, 224, 227, 228);

    private Settings() {
    }

    /** 3 for Pc (its cell choices), 2 for the origin-choice groups, 1 for the others, 0 without a record. */
    static int of(int spaceGroup) {
        if (spaceGroup < 1 || spaceGroup > 230) {
            return 0;
        }
        return spaceGroup == 7 ? 3 : TWO_ORIGIN_CHOICES.contains(spaceGroup) ? 2 : 1;
    }
}
