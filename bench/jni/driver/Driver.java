package vantorbench.driver;

import java.util.function.IntSupplier;
import jp.nelvaro.vantor.Vantor;

/**
 * One lattice request of the current edition as a Java caller makes it: the
 * asymmetric unit put into the arrays, the fields set, makeLatticeC, the
 * count read. JniBench loads this class together with a Vantor class in a
 * loader of its own per library (ours, and the floor build), so that both
 * are called by the same plain Java code.
 */
public final class Driver implements IntSupplier {
    private final Vantor vantor = new Vantor();
    private final int spaceGroup;
    private final int choice;
    private final double[] cell;
    private final String[] labelsIn;
    private final double[] coordsIn;
    private final String[] labels = new String[Vantor.ATOM_CAPACITY];
    private final double[] coords = new double[3 * Vantor.ATOM_CAPACITY];

    static {
        Vantor.initVantor();
    }

    public Driver(int spaceGroup, int choice, double[] cell, String[] labelsIn, double[] coordsIn) {
        this.spaceGroup = spaceGroup;
        this.choice = choice;
        this.cell = cell;
        this.labelsIn = labelsIn;
        this.coordsIn = coordsIn;
    }

    /** One request; answers the atoms in the cell. */
    @Override
    public int getAsInt() {
        int n = labelsIn.length;
        vantor.nSPG = spaceGroup;
        vantor.nChoice = choice;
        vantor.numAtom = n;
        System.arraycopy(labelsIn, 0, labels, 0, n);
        System.arraycopy(coordsIn, 0, coords, 0, 3 * n);
        vantor.makeLatticeC(cell, labels, coords);
        return vantor.numAtom;
    }

    /** The last request's labels and coordinates. */
    public Object[] cell() {
        return new Object[] {labels, coords};
    }
}
