package soak;

import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;

/**
 * Reflective handles on the two editions' classes. Each native call returns
 * normally or throws what the native side threw, unwrapped.
 */
final class Editions {
    private Editions() {
    }

    static Object call(Method method, Object target, Object... args) throws Throwable {
        try {
            return method.invoke(target, args);
        } catch (InvocationTargetException e) {
            throw e.getCause();
        }
    }

    /** The current edition: int fields on the object, instance natives. */
    static final class Current {
        final String name;
        private final Constructor<?> create;
        private final Field nSPG;
        private final Field nChoice;
        private final Field cellSystem;
        private final Field numAtom;
        private final Method initVantor;
        private final Method getNumberOfChoice;
        private final Method getHMfromSPG;
        private final Method getSPGfromHM;
        private final Method getLatticeType;
        private final Method makeLatticeC;

        Current(String name, Class<?> type) throws ReflectiveOperationException {
            this.name = name;
            create = type.getConstructor();
            nSPG = type.getField("nSPG");
            nChoice = type.getField("nChoice");
            cellSystem = type.getField("cellSystem");
            numAtom = type.getField("numAtom");
            initVantor = type.getMethod("initVantor");
            getNumberOfChoice = type.getMethod("getNumberOfChoice");
            getHMfromSPG = type.getMethod("getHMfromSPG");
            getSPGfromHM = type.getMethod("getSPGfromHM", String.class);
            getLatticeType = type.getMethod("getLatticeType", int.class);
            makeLatticeC = type.getMethod("makeLatticeC", double[].class, String[].class, double[].class);
        }

        /** A new object with its four fields set. */
        Object newVantor(int spaceGroup, int choice, int cellSystemValue, int atoms) {
            try {
                Object vantor = create.newInstance();
                nSPG.setInt(vantor, spaceGroup);
                nChoice.setInt(vantor, choice);
                cellSystem.setInt(vantor, cellSystemValue);
                numAtom.setInt(vantor, atoms);
                return vantor;
            } catch (ReflectiveOperationException e) {
                throw new IllegalStateException(e);
            }
        }

        /** nSPG, nChoice, cellSystem, numAtom. */
        int[] fields(Object vantor) {
            try {
                return new int[] {nSPG.getInt(vantor), nChoice.getInt(vantor), cellSystem.getInt(vantor),
                    numAtom.getInt(vantor)};
            } catch (IllegalAccessException e) {
                throw new IllegalStateException(e);
            }
        }

        void initVantor() throws Throwable {
            call(initVantor, null);
        }

        int getNumberOfChoice(Object vantor) throws Throwable {
            return (Integer) call(getNumberOfChoice, vantor);
        }

        Object getHMfromSPG(Object vantor) throws Throwable {
            return call(getHMfromSPG, vantor);
        }

        int getSPGfromHM(Object vantor, String symbol) throws Throwable {
            return (Integer) call(getSPGfromHM, vantor, symbol);
        }

        int getLatticeType(Object vantor, int value) throws Throwable {
            return (Integer) call(getLatticeType, vantor, value);
        }

        void makeLatticeC(Object vantor, double[] cell, String[] labels, double[] coords) throws Throwable {
            call(makeLatticeC, vantor, cell, labels, coords);
        }
    }

    /** The legacy edition: static natives, everything in the arguments. */
    static final class Legacy {
        private final Method readCIF;
        private final Method makeLatticeC;

        Legacy(Class<?> type) throws ReflectiveOperationException {
            readCIF = type.getMethod("readCIF", String.class, int[].class, int[].class, int[].class, double[].class,
                    double[].class, String[].class, double[].class);
            makeLatticeC = type.getMethod("makeLatticeC", int.class, int.class, int[].class, Object.class,
                    String[].class, double[].class, double[].class);
        }

        void readCIF(String path, int[] count, int[] spaceGroup, int[] choice, double[] lengths, double[] angles,
                     String[] labels, double[] coords) throws Throwable {
            call(readCIF, null, path, count, spaceGroup, choice, lengths, angles, labels, coords);
        }

        void makeLatticeC(int spaceGroup, int choice, int[] count, Object unused, String[] labels, double[] cell,
                          double[] coords) throws Throwable {
            call(makeLatticeC, null, spaceGroup, choice, count, unused, labels, cell, coords);
        }
    }
}
