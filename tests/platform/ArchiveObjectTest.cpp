// Archive object references: class records, the shared index counter and the reading checks.
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/ByteBuilder.h"

namespace {

// Shared by every LiveCount member of the test classes. RefusesBadReferencesAndFreesWhatItBuilt
// expects it back at 0 after each failed read, so any object a read built before it threw must
// already be destroyed.
int g_liveObjects = 0;

// Counts the test objects alive, so a failed read can be seen to free what it built.
struct LiveCount {
    LiveCount() { ++g_liveObjects; }
    // The copy constructor counts too, so that the copy's destructor cannot pull the count below
    // the number of objects really alive.
    LiveCount(const LiveCount&) { ++g_liveObjects; }
    ~LiveCount() { --g_liveObjects; }
};

// The simplest serial class: one int32 written with << when storing and read with >> when loading,
// in the same order in both directions.
class CArcLeaf : public CObject {
    TOLVAN_DECLARE_SERIAL(CArcLeaf)
    void Serialize(CArchive& ar) override
    {
        // A single Serialize serves both directions; IsStoring chooses which branch runs.
        if (ar.IsStoring())
            ar << value;
        else
            ar >> value;
    }
    int32_t value = 0;
    LiveCount live;
};
TOLVAN_IMPLEMENT_SERIAL(CArcLeaf);

// Holds a value and then a child reference. The child goes through WriteObject and ReadObject, so
// it takes part in class records and the shared index numbering like any top-level object.
class CArcNode : public CObject {
    TOLVAN_DECLARE_SERIAL(CArcNode)
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << value;
            // A null child is written as the null reference word 0x0000, as in the second node of
            // NumberingExample: 0x8001, value 9, then 0x0000.
            ar.WriteObject(child.get());
        } else {
            ar >> value;
            // The expected class is CArcLeaf. The case "nested class by index other than expected"
            // puts class 1 (CArcNode) here and must be refused with BadClass.
            child = ar.ReadObject<CArcLeaf>();
        }
    }
    int32_t value = 0;
    std::unique_ptr<CArcLeaf> child;
    LiveCount live;
};
TOLVAN_IMPLEMENT_SERIAL(CArcNode);

// Has no data, so its record is only the class tag. Two instances therefore differ only in
// identity and index.
class CArcTiny : public CObject {
    TOLVAN_DECLARE_SERIAL(CArcTiny)
    void Serialize(CArchive&) override {}
    LiveCount live;
};
TOLVAN_IMPLEMENT_SERIAL(CArcTiny);

std::unique_ptr<CArcLeaf> Leaf(int32_t value)
{
    auto leaf = std::make_unique<CArcLeaf>();
    leaf->value = value;
    return leaf;
}

// Takes ownership of the child, which may be null.
std::unique_ptr<CArcNode> Node(int32_t value, std::unique_ptr<CArcLeaf> child)
{
    auto node = std::make_unique<CArcNode>();
    node->value = value;
    node->child = std::move(child);
    return node;
}

// Numbering: CArcNode 1, first node 2, CArcLeaf 3, its child 4, second node 5, free leaf 6,
// CArcTiny 7, first tiny 8, second tiny 9. Nulls and repeated references take no number.
std::vector<uint8_t> NumberingExample(bool withRepeats)
{
    Bytes b;
    // The first node is new class CArcNode (1) and object 2 with value 7. Its child is new class
    // CArcLeaf (3) and object 4 with value 8.
    b.Class("CArcNode").Int(7).Class("CArcLeaf").Int(8);
    // The second node refers to class 1 by 0x8001, where the high bit marks a class index. It
    // becomes object 5 with value 9 and a null child.
    b.Word(0x8001).Int(9).Word(0x0000);
    // The free leaf refers to class 3 by 0x8003 and becomes object 6.
    b.Word(0x8003).Int(10);
    // The first tiny is a new class record CArcTiny (7) and object 8, with no data after it.
    b.Class("CArcTiny");
    if (withRepeats)
        b.Word(0x0002);
    b.Word(0x0000);
    // The second tiny refers to class 7 and becomes object 9. The repeat that follows is 0x0009.
    b.Word(0x8007);
    if (withRepeats)
        b.Word(0x0009);
    return b;
}

TEST(ArchiveObject, WritesClassRecordsAndSharedNumbers)
{
    const auto first = Node(7, Leaf(8));
    const auto second = Node(9, nullptr);
    const auto leaf = Leaf(10);
    CArcTiny tiny1, tiny2;
    CArchive ar;
    ar.WriteObject(first.get());
    ar.WriteObject(second.get());
    ar.WriteObject(leaf.get());
    ar.WriteObject(&tiny1);
    // The writer remembers objects already written, so this call adds only the two-byte index
    // 0x0002.
    ar.WriteObject(first.get());
    ar.WriteObject(nullptr);
    ar.WriteObject(&tiny2);
    ar.WriteObject(&tiny2);
    EXPECT_EQ(ar.Buffer(), NumberingExample(true));
}

TEST(ArchiveObject, ReadsClassRecordsAndReferences)
{
    // The repeats are left out because reading a second reference to an object is refused with
    // Format (see the next test).
    CArchive ar(NumberingExample(false));
    const auto first = ar.ReadObject<CArcNode>();
    const auto second = ar.ReadObject<CArcNode>();
    const auto leaf = ar.ReadObject<CArcLeaf>();
    const auto tiny1 = ar.ReadObject<CArcTiny>();
    // Reads the 0x0000 word and gives a null pointer, not an error.
    const auto none = ar.ReadObject<CArcTiny>();
    const auto tiny2 = ar.ReadObject<CArcTiny>();
    ASSERT_TRUE(first && second && leaf && tiny1 && tiny2);
    EXPECT_EQ(first->value, 7);
    ASSERT_TRUE(first->child);
    EXPECT_EQ(first->child->value, 8);
    EXPECT_EQ(second->value, 9);
    EXPECT_FALSE(second->child);
    EXPECT_EQ(leaf->value, 10);
    EXPECT_FALSE(none);
    // Only the class reference is shared; each record builds its own object.
    EXPECT_NE(tiny1, tiny2);
    // No bytes are left, so each record was consumed completely, including the null child of the
    // second node.
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

TEST(ArchiveObject, RefusesBadReferencesAndFreesWhatItBuilt)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const CRuntimeClass* expected;
        ArchiveError kind;
    };
    // These are passed to the untyped ReadObject as the class each case expects.
    const CRuntimeClass* leaf = &CArcLeaf::classInfo;
    const CRuntimeClass* node = &CArcNode::classInfo;
    // "Class name of 64 bytes" must give BadClass, not EndOfFile, even though only 8 name bytes
    // follow. Escaped references carry the class flag in the high bit of the DWORD, so 0x80000001
    // is class 1, which does not exist yet.
    const Case cases[] = {
        {"unknown class name", Bytes().Class("CArcNone").Int(1), leaf, ArchiveError::BadClass},
        {"class name of 64 bytes", Bytes().Word(0xFFFF).Word(1).Word(64).Text("CArcLeaf"), leaf,
         ArchiveError::BadClass},
        {"schema 2", Bytes().Word(0xFFFF).Word(2).Word(8).Text("CArcLeaf").Int(1), leaf,
         ArchiveError::BadSchema},
        {"other class than expected", Bytes().Class("CArcLeaf").Int(1), node,
         ArchiveError::BadClass},
        {"nested class by index other than expected", Bytes().Class("CArcNode").Int(1).Word(0x8001),
         node, ArchiveError::BadClass},
        {"class index not defined", Bytes().Word(0x8005), leaf, ArchiveError::BadIndex},
        {"class index 0", Bytes().Word(0x8000), leaf, ArchiveError::BadIndex},
        {"class index naming an object", Bytes().Class("CArcLeaf").Int(1).Word(0x8002), leaf,
         ArchiveError::BadIndex},
        {"object index not defined", Bytes().Word(0x0003), leaf, ArchiveError::BadIndex},
        {"object index naming a class", Bytes().Class("CArcLeaf").Int(1).Word(0x0001), leaf,
         ArchiveError::BadIndex},
        {"second reference to an object", Bytes().Class("CArcLeaf").Int(1).Word(0x0002), leaf,
         ArchiveError::Format},
        {"escaped second reference", Bytes().Class("CArcLeaf").Int(1).Word(0x7FFF).Dword(2), leaf,
         ArchiveError::Format},
        {"escaped class index not defined", Bytes().Word(0x7FFF).Dword(0x80000001), leaf,
         ArchiveError::BadIndex},
        {"truncated record", Bytes().Class("CArcLeaf").Word(1), leaf, ArchiveError::EndOfFile},
        {"truncated nested record", Bytes().Class("CArcNode").Int(1).Class("CArcLeaf").Byte(1),
         node, ArchiveError::EndOfFile},
        {"truncated class name", Bytes().Word(0xFFFF).Word(1).Word(8).Text("CArc"), leaf,
         ArchiveError::EndOfFile},
    };
    for (const Case& c : cases) {
        CArchive ar(c.bytes);
        std::optional<ArchiveError> error;
        try {
            // Reads until the data runs out, so a case that starts with a valid leaf still reaches
            // the bad reference after it. The first exception ends the case.
            while (ar.BytesLeft() > 0)
                ar.ReadObject(c.expected);
        } catch (const CArchiveException& e) {
            error = e.Kind();
        }
        // If nothing threw, error stays empty and the case fails.
        EXPECT_EQ(error, c.kind) << c.name;
        // Checked while ar is still in scope, so the archive itself must not keep built objects
        // alive. This covers a node whose nested record failed.
        EXPECT_EQ(g_liveObjects, 0) << c.name;
    }
}

// Class 1 and objects 2..0x7FFE fill the WORD range; CArcTiny then becomes class 0x7FFF.
TEST(ArchiveObject, IndicesFrom0x7FFFAreEscaped)
{
    std::vector<std::unique_ptr<CArcLeaf>> leaves;
    CArchive out;
    // CArcLeaf is class 1; the 0x7FFD leaves take objects 2 to 0x7FFE.
    for (int i = 0; i < 0x7FFD; ++i) {
        leaves.push_back(Leaf(i));
        out.WriteObject(leaves.back().get());
    }
    // Offset where the bytes under test begin.
    const std::size_t head = out.Buffer().size();
    CArcTiny first, second;
    // CArcTiny gets the new class record as index 0x7FFF, and this object becomes 0x8000.
    out.WriteObject(&first);
    // Class 0x7FFF cannot be a plain word because that value is the escape. It goes out as 0x7FFF
    // followed by DWORD 0x80007FFF, and this object becomes 0x8001.
    out.WriteObject(&second);
    // A repeated reference to object 0x8000 is escaped too: 0x7FFF, then 0x00008000.
    out.WriteObject(&first);
    // Object 2 is still below the escape, so it stays a plain word.
    out.WriteObject(leaves.front().get());
    const std::vector<uint8_t> tail(out.Buffer().begin() + head, out.Buffer().end());
    const std::vector<uint8_t> expected = Bytes()
                                              .Class("CArcTiny")
                                              .Word(0x7FFF)
                                              .Dword(0x80007FFF)
                                              .Word(0x7FFF)
                                              .Dword(0x00008000)
                                              .Word(0x0002);
    EXPECT_EQ(tail, expected);

    // Read back without the two repeated references.
    CArchive in(std::vector<uint8_t>(out.Buffer().begin(), out.Buffer().end() - 8));
    for (int i = 0; i < 0x7FFD; ++i)
        ASSERT_EQ(in.ReadObject<CArcLeaf>()->value, i);
    EXPECT_TRUE(in.ReadObject<CArcTiny>());
    EXPECT_TRUE(in.ReadObject<CArcTiny>());
    EXPECT_EQ(in.BytesLeft(), 0u);
}

} // namespace
