package soak;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.InvalidPathException;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Locale;
import java.util.SplittableRandom;

/**
 * The files that readCIF is given, written into a scratch folder: small valid
 * CIFs whose reading is known, files the reader must refuse, and paths that
 * are not readable files at all.
 */
final class CifFixtures {
    /**
     * One path. {@code atoms} is null when only the general rules apply;
     * {@code fails}: the read must give count -1; {@code missing}: no such
     * file, so every scalar and cell value must come back 0.
     */
    record Fixture(String name, String path, Integer atoms, int spaceGroup, int choice, double[] lengths,
                   double[] angles, String[] labels, double[] coords, boolean fails, boolean missing) {
    }

    private final List<Fixture> fixtures = new ArrayList<>();

    Fixture[] all() {
        return fixtures.toArray(new Fixture[0]);
    }

    /** Also every *.cif of {@code corpus}, when it is not null, under the general rules. */
    CifFixtures(Path folder, Path corpus) throws IOException {
        String cell = "_cell_length_a 5.6402(3)\n_cell_length_b 5.6402(3)\n_cell_length_c 5.6402(3)\n"
                + "_cell_angle_alpha 90\n_cell_angle_beta 90.0\n_cell_angle_gamma 90\n";
        double[] cubic = {5.6402, 5.6402, 5.6402};
        double[] right = {90, 90, 90};

        String rockSalt = "data_NaCl\n_symmetry_Int_Tables_number 225\n_symmetry_space_group_name_H-M 'F m -3 m'\n"
                + cell + "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
                + "_atom_site_fract_z\nNa1 Na 0 0 0\nCl1 Cl 0.5 0.5 0.5\n";
        String[] rockSaltLabels = {"Na1", "Cl1"};
        double[] rockSaltCoords = {0, 0, 0, 0.5, 0.5, 0.5};
        known(folder, "rock_salt.cif", rockSalt, 225, 1, cubic, right, rockSaltLabels, rockSaltCoords);
        known(folder, "rock_salt_crlf.cif", rockSalt.replace("\n", "\r\n"), 225, 1, cubic, right, rockSaltLabels,
                rockSaltCoords);
        try {
            known(folder, "sel-\u00f1-\u20ac.cif", rockSalt, 225, 1, cubic, right, rockSaltLabels, rockSaltCoords);
        } catch (InvalidPathException e) {
            // The JVM runs under a locale whose file names cannot hold these characters.
        }

        // The space-group tags under their current names, and a setting after the colon.
        known(folder, "diamond_new_tags.cif", "data_Si\n_space_group_IT_number 227\n"
                + "_space_group_name_H-M_alt 'F d -3 m :2'\n" + cell
                + "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                + "_atom_site_occupancy\nSi1 0.125 0.125 0.125 1.0\n", 227, 2, cubic, right,
                new String[] {"Si1"}, new double[] {0.125, 0.125, 0.125});

        // Labels cut at 8 bytes without splitting a character; bytes that are
        // not modified UTF-8 (Latin-1, a 4-byte sequence) become '?'.
        ByteArrayOutputStream labels = new ByteArrayOutputStream();
        labels.writeBytes(("data_labels\n_symmetry_Int_Tables_number 1\n" + cell
                + "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                + "Hydrogen17 0.1 0.2 0.3\n\u00c5ngstr\u00f6m 0.4 0.5 0.6\n").getBytes(StandardCharsets.UTF_8));
        labels.writeBytes(new byte[] {'F', 'e', (byte) 0xE9, ' ', '0', '.', '7', ' ', '0', ' ', '1', '\n'});
        labels.writeBytes(new byte[] {'X', (byte) 0xF0, (byte) 0x9F, (byte) 0x98, (byte) 0x80, ' ', '1', ' ', '1', ' ',
            '1', '\n'});
        known(folder, "labels.cif", labels.toByteArray(), 1, 1, cubic, right,
                new String[] {"Hydrogen", "\u00c5ngstr", "Fe?", "X????"},
                new double[] {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0, 1, 1, 1, 1});

        // Lines of any length; a row's values counted, not its lines; a
        // comment hides what it holds.
        String atomLoop = "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
        known(folder, "long_lines.cif", "data_long\n_symmetry_Int_Tables_number 14\n" + cell
                + atomLoop.replace("_z\n", "_z\n_atom_site_note\n")
                + "Fe1 0.1 0.2 0.3 " + "n".repeat(150) + "\n"
                + "#" + "c".repeat(3000) + " Ph0 0.9 0.9 0.9 x\n"
                + "O1 0.4 0.5\n0.6 " + "m".repeat(2500) + "\n", 14, 1, cubic, right,
                new String[] {"Fe1", "O1"}, new double[] {0.1, 0.2, 0.3, 0.4, 0.5, 0.6});

        known(folder, "thousand_rows.cif", rows(1000, atomLoop, cell), 2, 1, cubic, right, rowLabels(1000),
                rowCoords(1000));
        failing(folder, "thousand_and_one_rows.cif", rows(1001, atomLoop, cell));

        // A loop of any number of tags; one whose values do not fill its last row fails.
        StringBuilder wide = new StringBuilder("data_wide\n_symmetry_Int_Tables_number 1\n" + cell + "loop_\n");
        wide.append(atomLoop.substring("loop_\n".length()));
        StringBuilder extra = new StringBuilder();
        for (int i = 4; i < 40; ++i) {
            wide.append("_atom_site_extra_").append(i).append('\n');
            extra.append(' ').append(i);
        }
        known(folder, "loop_of_40_tags.cif", wide + "A1 0.1 0.2 0.3" + extra + "\n", 1, 1, cubic, right,
                new String[] {"A1"}, new double[] {0.1, 0.2, 0.3});
        failing(folder, "ragged_atom_loop.cif", "data_ragged\n" + cell + atomLoop + "A1 0.1 0.2 0.3\nA2 0.4 0.5\n");

        fixtures.add(new Fixture("missing.cif", folder.resolve("missing.cif").toString(), null, 0, 0, null, null,
                null, null, true, true));
        fixtures.add(new Fixture("empty path", "", null, 0, 0, null, null, null, null, true, true));
        fixtures.add(new Fixture("path with a NUL", folder.resolve("rock_salt.cif") + "\u0000x", null, 0, 0,
                null, null, null, null, true, true));

        // What the file system hands out here is not fixed: only the general rules apply.
        Files.write(folder.resolve("empty.cif"), new byte[0]);
        general(folder, "empty.cif");
        fixtures.add(new Fixture("a directory", folder.toString(), null, 0, 0, null, null, null, null, false, false));
        byte[] garbage = new byte[6000];
        new SplittableRandom(20261222).nextBytes(garbage);
        Files.write(folder.resolve("garbage.bin"), garbage);
        general(folder, "garbage.bin");
        Files.writeString(folder.resolve("loop_rows_without_tags.cif"),
                "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_z\nA 1 2\nloop_\n" + atomLoop
                        + "B\nC 0.1\n_cell_length_a\n");
        general(folder, "loop_rows_without_tags.cif");

        if (corpus != null) {
            try (var files = Files.list(corpus)) {
                for (Path file : files.filter(f -> f.toString().endsWith(".cif")).sorted().toList()) {
                    fixtures.add(new Fixture("corpus " + file.getFileName(), file.toString(), null, 0, 0, null, null,
                            null, null, false, false));
                }
            }
        }
    }

    private void known(Path folder, String name, String text, int spaceGroup, int choice, double[] lengths,
                       double[] angles, String[] labels, double[] coords) throws IOException {
        known(folder, name, text.getBytes(StandardCharsets.UTF_8), spaceGroup, choice, lengths, angles, labels, coords);
    }

    private void known(Path folder, String name, byte[] bytes, int spaceGroup, int choice, double[] lengths,
                       double[] angles, String[] labels, double[] coords) throws IOException {
        Path path = folder.resolve(name);
        Files.write(path, bytes);
        fixtures.add(new Fixture(name, path.toString(), labels.length, spaceGroup, choice, lengths, angles, labels,
                coords, false, false));
    }

    private void failing(Path folder, String name, String text) throws IOException {
        Path path = folder.resolve(name);
        Files.writeString(path, text);
        fixtures.add(new Fixture(name, path.toString(), null, 0, 0, null, null, null, null, true, false));
    }

    private void general(Path folder, String name) {
        fixtures.add(new Fixture(name, folder.resolve(name).toString(), null, 0, 0, null, null, null, null, false,
                false));
    }

    private static String rows(int n, String atomLoop, String cell) {
        StringBuilder text = new StringBuilder("data_rows\n_symmetry_Int_Tables_number 2\n").append(cell).append(atomLoop);
        String[] labels = rowLabels(n);
        for (int i = 0; i < n; ++i) {
            text.append(labels[i]).append(' ').append(rowValue(i, 0)).append(' ').append(rowValue(i, 1)).append(' ')
                    .append(rowValue(i, 2)).append('\n');
        }
        return text.toString();
    }

    private static String rowValue(int atom, int axis) {
        return String.format(Locale.ROOT, "%.5f", ((atom * 37 + axis * 11) % 1000) / 1000.0 + 0.00001 * axis);
    }

    private static String[] rowLabels(int n) {
        String[] labels = new String[n];
        for (int i = 0; i < n; ++i) {
            labels[i] = "R" + (i + 1);
        }
        return labels;
    }

    private static double[] rowCoords(int n) {
        double[] coords = new double[3 * n];
        for (int i = 0; i < n; ++i) {
            for (int axis = 0; axis < 3; ++axis) {
                coords[3 * i + axis] = Double.parseDouble(rowValue(i, axis));
            }
        }
        return coords;
    }
}
