package jp.nelvaro.vantor;

/** The current edition's class without the field cellSystem, loaded apart by MissingFieldTest. */
public class Vantor {
    static {
        System.loadLibrary("OrrinVantor");
    }

    public int nSPG;
    public int nChoice;
    public int numAtom;

    public static native void initVantor();

    public native int getNumberOfChoice();

    public native void makeLatticeC(double[] cell, String[] labels, double[] coords);
}
