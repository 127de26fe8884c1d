#include <gtest/gtest.h>

#include <string>

#include "system/AtomTable.h"
#include "win/kernel.h"

namespace {

std::string nameOf(ATOM atom) {
    char buffer[300];
    UINT length = GlobalGetAtomName(atom, buffer, sizeof buffer);
    return std::string(buffer, length);
}

TEST(Atoms, CountReferencesAndIgnoreCase) {
    ATOM progman = GlobalAddAtom("AtomTest.Progman");
    ASSERT_GE(progman, 0xC000);
    EXPECT_EQ(GlobalAddAtom("atomtest.PROGMAN"), progman);
    EXPECT_EQ(GlobalFindAtom("ATOMTEST.progman"), progman);
    EXPECT_EQ(nameOf(progman), "AtomTest.Progman") << "the first spelling is kept";
    EXPECT_EQ(sys::globalAtoms().references(progman), 2u);

    EXPECT_EQ(GlobalDeleteAtom(progman), 0);
    EXPECT_EQ(GlobalFindAtom("AtomTest.Progman"), progman) << "one reference is left";
    EXPECT_EQ(GlobalDeleteAtom(progman), 0);
    EXPECT_EQ(GlobalFindAtom("AtomTest.Progman"), 0);
    EXPECT_EQ(nameOf(progman), "");
    EXPECT_EQ(GlobalDeleteAtom(progman), progman) << "a stale atom names nothing";

    ATOM again = GlobalAddAtom("AtomTest.Progman");
    EXPECT_NE(again, progman) << "a deleted atom's value is not given out again at once";
    GlobalDeleteAtom(again);
}

TEST(Atoms, FoldWindows1252Letters) {
    ATOM atom = GlobalAddAtom("AtomTest.\xC9T\xC9");
    EXPECT_EQ(GlobalFindAtom("atomtest.\xE9t\xE9"), atom);
    GlobalDeleteAtom(atom);
}

TEST(Atoms, IntegerAtomsAreTheirNumber) {
    EXPECT_EQ(GlobalAddAtom("#123"), 123);
    EXPECT_EQ(GlobalAddAtom(MAKEINTATOM(456)), 456);
    EXPECT_EQ(GlobalFindAtom("#00123"), 123);
    EXPECT_EQ(nameOf(123), "#123");
    EXPECT_EQ(GlobalDeleteAtom(123), 0);
    EXPECT_EQ(nameOf(123), "#123") << "integer atoms are never counted";
    for (const char* bad : {"#0", "#49152", "#12a", "#", "#123456"}) {
        EXPECT_EQ(GlobalAddAtom(bad), 0) << bad;
    }
}

TEST(Atoms, RefuseNamesThatCannotBeAtoms) {
    EXPECT_EQ(GlobalAddAtom(""), 0);
    EXPECT_EQ(GlobalAddAtom(nullptr), 0);
    std::string longest(255, 'a'), tooLong(256, 'a');
    ATOM atom = GlobalAddAtom(longest.c_str());
    EXPECT_NE(atom, 0);
    EXPECT_EQ(nameOf(atom), longest);
    EXPECT_EQ(GlobalAddAtom(tooLong.c_str()), 0);
    GlobalDeleteAtom(atom);
    EXPECT_EQ(GlobalDeleteAtom(0), 0);
    EXPECT_EQ(nameOf(0), "");
}

TEST(Atoms, CutNamesToTheBuffer) {
    ATOM atom = GlobalAddAtom("AtomTest.LongName");
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(GlobalGetAtomName(atom, buffer, 5), 4u);
    EXPECT_STREQ(buffer, "Atom");
    EXPECT_EQ(GlobalGetAtomName(atom, buffer, 0), 0u);
    GlobalDeleteAtom(atom);
}

}  // namespace
