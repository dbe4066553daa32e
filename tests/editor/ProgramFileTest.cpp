/*
 * Tests the editor's program-file saving and loading against real files in a temporary folder. A
 * file written by saveProgramFile must bring back the parameters, program, name and stored height
 * through loadProgramFile. Malformed, huge, unreadable or missing files, cancelled choosers and
 * failed saves must leave the processor as it was. Settings snapshots everything a load could
 * change, so one equality check covers it all. AsOrdinaryUser drops superuser rights around file
 * calls so permission refusals really happen, and failed saves are checked through the alert
 * window found on the desktop, which closeAlerts dismisses before the next check.
 */
#include "EditorTestSupport.h"

#include "editor/ProgramFile.h"
#include "processor/FactoryProgramNames.h"
#include "processor/ParameterIds.h"
#include "processor/ProcessorTestSupport.h"

#include <unistd.h>

using namespace EditorTestSupport;
using ProcessorTestSupport::allNormalised;
using ProcessorTestSupport::plain;
using ProcessorTestSupport::setPlain;

namespace
{
// A fresh folder for each test, removed afterwards; tests run in parallel processes, so each name is random.
struct TemporaryFolder
{
    TemporaryFolder()
    {
        const auto name = "tarnwick-program-files-" + juce::String::toHexString (juce::Random().nextInt64());
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name);
        folder.createDirectory();
    }
    ~TemporaryFolder()
    {
        // Tests leave the folder or its files read-only, so the read-only flag is lifted
        // recursively first; otherwise deleteRecursively could fail to remove them.
        folder.setReadOnly (false, true);
        folder.deleteRecursively();
    }
    juce::File file (const char* name) const { return folder.getChildFile (name); }

    juce::File folder;
};

// Permissions mean nothing to the superuser; file-system refusals are tested as an ordinary user would meet them.
struct AsOrdinaryUser
{
    AsOrdinaryUser()
    {
        // Only a superuser process switches. `switched` records whether seteuid succeeded, so the
        // destructor goes back to the superuser only after a switch that worked.
        if (geteuid() == 0)
            switched = seteuid (65534) == 0;
    }
    ~AsOrdinaryUser()
    {
        if (switched && seteuid (0) != 0)
            ADD_FAILURE() << "could not return to the superuser";
    }
    bool switched = false;
};

// Returns the first AlertWindow among the desktop's top-level components, or nullptr when none is
// showing; this is how a test sees that a failure was reported to the user.
juce::AlertWindow* openAlert()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)))
            return alert;
    return nullptr;
}

void closeAlerts()
{
    // The modal alerts are cancelled and pending messages run, so the dismissal has taken effect
    // before the next openAlert check.
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    runPendingMessages();
}

// A program file saved by another window, on a processor at the given program.
void saveFromProgram (int program, const juce::File& file)
{
    OpenEditor saving;
    // The program is set before saving so the file records it; a failed ASSERT_TRUE here returns
    // only from this helper, not from the calling test.
    saving.processor.setCurrentProgram (program);
    ASSERT_TRUE (saving.body().saveProgramFile (file));
}

// Everything a program file or a failed load could change.
struct Settings
{
    // Copies the normalised parameter values, current program, program name and stored UI height,
    // so later changes to the processor leave the snapshot unchanged.
    explicit Settings (TarnwickAudioProcessor& p)
        : values (allNormalised (p)), program (p.currentProgram), name (p.programName.get()), height (p.uiHeight)
    {
    }
    bool operator== (const Settings& other) const
    {
        // Floats are compared exactly, so a load that nudges any parameter at all counts as a
        // change.
        return values == other.values && program == other.program && name == other.name && height == other.height;
    }

    std::vector<float> values;
    int program;
    juce::String name;
    int height;
};
} // namespace

TEST (ProgramFiles, SaveThenLoadRestoresEverything)
{
    TemporaryFolder temp;
    OpenEditor window;
    auto& processor = window.processor;
    auto& body = window.body();
    window.editor->setVisible (true);

    // Every kind of setting is moved before the save: program, its name, three parameters and,
    // through setSize, the stored height.
    processor.setCurrentProgram (17);
    processor.changeProgramName (17, "Mine");
    setPlain (processor, ParameterIds::decay, 33.3f);
    setPlain (processor, ParameterIds::dryToggle, 0.0f);
    setPlain (processor, ParameterIds::beats, 1.0f);
    window.editor->setSize (768, 900);
    const Settings saved (processor);
    // The 900 px window height must already be in uiHeight, or the round trip would not exercise
    // height at all.
    ASSERT_EQ (saved.height, 900);

    const auto file = temp.file ("mine.pgm");
    ASSERT_TRUE (body.saveProgramFile (file));

    // A different state is set up; the ASSERT_FALSE proves the load has something to restore.
    processor.setCurrentProgram (3);
    setPlain (processor, ParameterIds::dryToggle, 1.0f);
    window.editor->setSize (512, 600);
    ASSERT_FALSE (Settings (processor) == saved);

    processor.needsUiRefresh = false;
    body.loadProgramFile (file);
    EXPECT_TRUE (Settings (processor) == saved);
    EXPECT_EQ (processor.getProgramName (17), "Mine");
    // Settings matched with height 900, yet the window stays 600 tall: the stored uiHeight is
    // restored but the open editor is not resized.
    EXPECT_EQ (window.editor->getHeight(), 600) << "loading a file leaves the open window's size alone";

    // The timer callback is called directly so the label and control visibility update without
    // waiting; beats was saved as 1, and the BPM delay control is expected visible after the
    // refresh.
    body.timerCallback();
    EXPECT_EQ (body.programNameLabel.getText(), "Mine");
    EXPECT_TRUE (window.child ("parEchoDelayBPM").isVisible());

    // The preset buttons step on from the loaded program.
    body.presetUpButton.triggerClick();
    // The click's effects are delivered by running messages; 17 plus one step gives 18, so
    // stepping starts from the loaded program.
    runPendingMessages();
    EXPECT_EQ (processor.currentProgram, 18);
}

TEST (ProgramFiles, AreTheStateElementAsADocument)
{
    TemporaryFolder temp;
    OpenEditor window;
    // The name holds a non-ASCII character given as UTF-8 bytes, to check it survives writing and
    // parsing.
    const auto name = juce::String (juce::CharPointer_UTF8 ("Salle \xe2\x80\x94 grande"));
    window.processor.changeProgramName (0, name);
    const auto file = temp.file ("written.pgm");
    ASSERT_TRUE (window.body().saveProgramFile (file));

    const auto text = file.loadFileAsString();
    // The header must be exact: declaration, blank line, then the root tag with uiHeight as its
    // first attribute.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Tarnwick_4 uiHeight=\"0\" "))
        << text;
    // After removing every CR LF pair no LF remains, so no line ends with a bare LF.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "CR LF line ends";
    // The attribute list wraps onto lines indented under the first attribute.
    const auto lines = juce::StringArray::fromLines (text.trimEnd());
    EXPECT_GT (lines.size(), 6);
    for (int i = 3; i < lines.size(); ++i)
        EXPECT_TRUE (lines[i].startsWith (juce::String::repeatedString (" ", 12) + "par")) << lines[i];

    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Tarnwick_4");
    juce::StringArray expectedOrder { "uiHeight", "animateDisplay", "currentProgram", "programName" };
    for (const auto* id : ParameterIds::inOrder)
        expectedOrder.add (id);
    // Four editor and program attributes plus the ids in ParameterIds::inOrder make 25, in exactly
    // that order.
    ASSERT_EQ (xml->getNumAttributes(), 25);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ (xml->getAttributeName (i), expectedOrder[i]);
    EXPECT_EQ (xml->getStringAttribute ("programName"), name);
}

TEST (ProgramFiles, LoadingAFileSavedAtAnotherProgramMakesItCurrent)
{
    TemporaryFolder temp;
    const auto file = temp.file ("forty.pgm");
    // Saved by a separate editor and processor, so the loading window starts from its own program,
    // not 40.
    saveFromProgram (40, file);

    OpenEditor window;
    window.body().loadProgramFile (file);
    EXPECT_EQ (window.processor.currentProgram, 40);
    EXPECT_EQ (window.processor.programName.get(), factoryProgramNames[40]);
    window.body().presetDownButton.triggerClick();
    runPendingMessages();
    // Stepping down from the loaded 40 gives 39.
    EXPECT_EQ (window.processor.currentProgram, 39);
}

TEST (ProgramFiles, BadFilesChangeNothing)
{
    TemporaryFolder temp;

    // Written as given, without Unicode conversion, without a byte-order mark and with line ends
    // unchanged.
    auto write = [&] (const char* name, const juce::String& content) {
        const auto file = temp.file (name);
        file.replaceWithText (content, false, false, nullptr);
        return file;
    };

    // Entity a is ten characters, and each of b to j holds ten references to the one before it, so
    // a full expansion of j would come to ten billion characters.
    juce::String entityBomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE bomb [\n<!ENTITY a \"aaaaaaaaaa\">\n";
    for (char c = 'b'; c <= 'j'; ++c)
        entityBomb << "<!ENTITY " << juce::String::charToString (c) << " \""
                   << juce::String ("&") + juce::String::charToString (c - 1) + ";" << juce::String().paddedRight ('x', 0)
                   << juce::String::repeatedString (juce::String ("&") + juce::String::charToString (c - 1) + ";", 9)
                   << "\">\n";
    entityBomb << "]>\n<Tarnwick_4 programName=\"&j;\" parDecay=\"0.9\"/>";

    // 100000 opening tags followed by their closing tags: nesting far deeper than any program
    // file.
    const auto nested = juce::String::repeatedString ("<a>", 100000) + juce::String::repeatedString ("</a>", 100000);

    const auto huge = temp.file ("huge.pgm");
    {
        juce::FileOutputStream out (huge);
        out << "<Tarnwick_4 parDecay=\"0.9\" programName=\"";
        // A zeroed 1 MiB block written 50 times makes a programName value of about 50 MiB of zero
        // bytes.
        const juce::HeapBlock<char> block (1 << 20, true);
        for (int i = 0; i < 50; ++i)
            out.write (block.get(), 1 << 20);
        out << "\"/>";
    }

    const auto unreadable = write ("unreadable.pgm", "<Tarnwick_4 parDecay=\"0.9\"/>");
    unreadable.setReadOnly (true);
    // Mode 0 removes every permission; the loads run under AsOrdinaryUser, so opening this file is
    // refused.
    ASSERT_EQ (chmod (unreadable.getFullPathName().toRawUTF8(), 0), 0);

    const auto directory = temp.file ("folder.pgm");
    directory.createDirectory();

    const struct { const char* what; juce::File file; } rows[] = {
        { "not XML", write ("text.pgm", "Tarnwick: decay 0.9, spread 0.1\n") },
        { "empty", write ("empty.pgm", "") },
        { "a directory", directory },
        { "missing", temp.file ("missing.pgm") },
        { "unreadable", unreadable },
        { "50 MB", huge },
        { "an entity bomb", write ("bomb.pgm", entityBomb) },
        { "100000 levels of nesting", write ("nested.pgm", nested) },
        { "a root without attributes", write ("bare.pgm", "<?xml version=\"1.0\"?>\r\n<Tarnwick_4/>") },
        { "cut off", write ("cut.pgm", "<Tarnwick_4 parDecay=\"0.9\" programName=\"Cut") },
    };

    OpenEditor window;
    auto& processor = window.processor;
    // Program 9 is set so that a failed load falling back to program 0 would show up as a change.
    processor.setCurrentProgram (9);
    const Settings before (processor);
    for (const auto& row : rows)
    {
        // Cleared before each load, so a refresh flagged by a failed load is caught for that row.
        processor.needsUiRefresh = false;
        {
            const AsOrdinaryUser user; // the file system's refusals apply
            window.body().loadProgramFile (row.file);
        }
        EXPECT_TRUE (Settings (processor) == before) << row.what;
        EXPECT_FALSE (processor.needsUiRefresh) << row.what;
    }
}

TEST (ProgramFiles, ATextEditorsByteOrderMarkIsNoHindrance)
{
    TemporaryFolder temp;
    const auto file = temp.file ("edited.pgm");
    saveFromProgram (33, file);
    // As a text editor writes it back: with a UTF-8 byte-order mark before the same bytes.
    juce::MemoryBlock saved;
    ASSERT_TRUE (file.loadFileAsData (saved));
    {
        file.deleteFile();
        juce::FileOutputStream stream (file);
        // The three-byte mark is written first, then the saved bytes unchanged; the size check
        // confirms exactly 3 bytes were added.
        stream.write ("\xef\xbb\xbf", 3);
        stream.write (saved.getData(), saved.getSize());
    }
    ASSERT_EQ (file.getSize(), juce::int64 (saved.getSize() + 3));

    OpenEditor window;
    window.body().loadProgramFile (file);
    EXPECT_EQ (window.processor.currentProgram, 33);
    EXPECT_EQ (window.processor.programName.get(), factoryProgramNames[33]);
}

TEST (ProgramFiles, AForeignRootWithParameterAttributesIsApplied)
{
    TemporaryFolder temp;
    const auto file = temp.file ("foreign.pgm");
    // The root tag is not Tarnwick_4, and besides two parameter attributes it carries one no
    // parameter uses.
    file.replaceWithText ("<?xml version=\"1.0\"?>\n<somethingElse parDecay=\"0.25\" parSpread=\"0.75\" other=\"x\"/>");

    OpenEditor window;
    auto& processor = window.processor;
    processor.setCurrentProgram (9);
    const auto before = allNormalised (processor);
    window.body().loadProgramFile (file);

    const auto after = allNormalised (processor);
    for (size_t i = 0; i < ParameterIds::inOrder.size(); ++i)
    {
        const juce::String id (ParameterIds::inOrder[i]);
        // Only parDecay and parSpread take the file's values; every other parameter keeps the
        // value it had.
        const float expected = id == "parDecay" ? 0.25f : id == "parSpread" ? 0.75f : before[i];
        EXPECT_FLOAT_EQ (after[i], expected) << id;
    }
    // The file has no currentProgram, programName or uiHeight attributes, and the load leaves
    // program 0, an empty name and height 0 in place of the 9 set earlier.
    EXPECT_EQ (processor.currentProgram, 0);
    EXPECT_EQ (processor.programName.get(), "");
    EXPECT_EQ (processor.uiHeight, 0);
}

TEST (ProgramFiles, ACancelledChooserChangesNothing)
{
    OpenEditor window;
    const Settings before (window.processor);
    // The chooser is never launched, so it holds no result, just as after a cancelled dialog.
    const juce::FileChooser neverShown ("unused");
    window.body().loadProgramChosen (neverShown);
    window.body().saveProgramChosen (neverShown);
    EXPECT_TRUE (Settings (window.processor) == before);
    EXPECT_EQ (openAlert(), nullptr);
}

TEST (ProgramFiles, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    TemporaryFolder temp;
    OpenEditor window;
    auto& body = window.body();

    const auto existing = temp.file ("existing.pgm");
    existing.replaceWithText ("the user's earlier program");
    // Only the folder is made read-only, not the existing file; the checks below expect the old
    // contents kept and nothing extra left in the folder.
    temp.folder.setReadOnly (true, false);

    {
        const AsOrdinaryUser user;
        EXPECT_FALSE (body.saveProgramFile (existing));
    }
    EXPECT_EQ (existing.loadFileAsString(), "the user's earlier program");
    // Exactly one entry, existing.pgm itself, must remain.
    EXPECT_EQ (temp.folder.findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1)
        << "no temporary file left behind";

    auto* alert = openAlert();
    ASSERT_NE (alert, nullptr) << "the user is told";
    // The alert's text must name the full path of the file that could not be saved.
    EXPECT_TRUE (alert->getDescription().contains (existing.getFullPathName())) << alert->getDescription();
    closeAlerts();

    // A folder chosen as the file: nothing is written into its place.
    temp.folder.setReadOnly (false, false);
    const auto folder = temp.file ("chosen.pgm");
    folder.createDirectory();
    EXPECT_FALSE (body.saveProgramFile (folder));
    EXPECT_TRUE (folder.isDirectory());
    ASSERT_NE (openAlert(), nullptr);
    closeAlerts();
}

TEST (ProgramFiles, SavingOverAFileReplacesItWhole)
{
    TemporaryFolder temp;
    const auto file = temp.file ("over.pgm");
    // 27 characters repeated 400 times gives 10800; a save that did not truncate the old file
    // would leave "earlier" somewhere in its tail.
    file.replaceWithText (juce::String::repeatedString ("a much longer earlier file ", 400));

    OpenEditor window;
    ASSERT_TRUE (window.body().saveProgramFile (file));
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Tarnwick_4");
    EXPECT_FALSE (file.loadFileAsString().contains ("earlier"));
    // A successful save raises no alert.
    EXPECT_EQ (openAlert(), nullptr);
}
