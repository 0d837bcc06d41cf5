/*
 * Checks the ResultStore functions that keep the class list, the pupil lists, the default pupil
 * and each pupil's results as CRLF text files in Windows-1252. Most tests run inside a
 * testing::WorkDir scratch directory and plant bytes with dir.write. They then call the store and
 * compare the exact bytes or lines that come back. Data-driven slots pair each `_data` table with
 * a slot that fetches its columns. The rows pin the fixed-column result line, the name rules, the
 * repair of damaged files, and the rule that a failed write leaves every file as it was.
 */
#include "TestSupport.h"

#include "records/ResultStore.h"

#include <QDir>
#include <QTest>

using namespace quillaro;
using namespace quillaro::ResultStore;

namespace {

// Builds a record with tables 2, 3 and 7 chosen unless told otherwise, so most rows differ only in
// level, score and date.
ResultRecord record(int level, int score, QDate date, std::initializer_list<int> chosen = {2, 3, 7})
{
    return ResultRecord{level, score, date, testing::tableSelection(chosen)};
}

// Spells runs of blanks by count, so each expected line shows how many blanks sit between its
// columns.
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

} // namespace

// Each private slot is one test; a slot ending in `_data` supplies the rows for the slot of the
// same name without it.
class TestResultStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resultLine_data()
    {
        // Each row gives a record and its whole expected line: three blanks and the level, blanks
        // up to the score, 14 blanks, the date as dd/MM/yyyy, 10 blanks, then the tables.
        QTest::addColumn<ResultRecord>("rec");
        QTest::addColumn<QString>("line");
        const QDate march5(2007, 3, 5);
        // Level 4, score 92: "   4" is 4 characters and 11 blanks bring the score to index 15.
        // After it come 2 + 14 characters, so the date starts at 31 and the tables at 51.
        QTest::newRow("level 4, score 92")
            << record(4, 92, march5)
            << "   4" + blanks(11) + "92" + blanks(14) + "05/03/2007" + blanks(10) + "2 3 7 ";
        QTest::newRow("level 12, score 100")
            << record(12, 100, march5)
            << "   12" + blanks(10) + "100" + blanks(14) + "05/03/2007" + blanks(10) + "2 3 7 ";
        // At level 1 the tables read "Toutes les tables" whatever tables were chosen, and only 10
        // blanks come before a score of 100.
        QTest::newRow("level 1, score 100")
            << record(1, 100, march5)
            << "   1" + blanks(10) + "100" + blanks(14) + "05/03/2007" + blanks(10) + "Toutes les tables";
        // At level 2 the tables read "Tables de 1 à 6", and 11 blanks come before a score of 100,
        // unlike levels 1 and 3.
        QTest::newRow("level 2, score 100: eleven blanks")
            << record(2, 100, march5)
            << "   2" + blanks(11) + "100" + blanks(14) + "05/03/2007" + blanks(10) + "Tables de 1 à 6";
        QTest::newRow("level 2, score 60")
            << record(2, 60, march5)
            << "   2" + blanks(11) + "60" + blanks(14) + "05/03/2007" + blanks(10) + "Tables de 1 à 6";
        QTest::newRow("score 0")
            << record(5, 0, march5)
            << "   5" + blanks(11) + "0" + blanks(14) + "05/03/2007" + blanks(10) + "2 3 7 ";
        QTest::newRow("1 January")
            << record(3, 84, QDate(2008, 1, 1))
            << "   3" + blanks(11) + "84" + blanks(14) + "01/01/2008" + blanks(10) + "2 3 7 ";
        // Chosen tables come out sorted, each followed by one blank, whatever order they were
        // given in.
        QTest::newRow("tables 9 and 1 in ascending order")
            << record(3, 100, QDate(2007, 12, 31), {9, 1})
            << "   3" + blanks(10) + "100" + blanks(14) + "31/12/2007" + blanks(10) + "1 9 ";
    }
    void resultLine()
    {
        QFETCH(ResultRecord, rec);
        QFETCH(QString, line);
        // The line must match character for character, blanks included.
        QCOMPARE(formatResultLine(rec), line);
    }

    void resultLineColumns()
    {
        const QDate march5(2007, 3, 5);
        const QString level4 = formatResultLine(record(4, 92, march5));
        // 51 characters before the tables plus the 6 of "2 3 7 " make 57.
        QCOMPARE(level4.size(), 57);
        QCOMPARE(level4.mid(15, 2), QStringLiteral("92"));     // columns 16-17
        QCOMPARE(level4.mid(31, 10), QStringLiteral("05/03/2007"));  // columns 32-41
        QCOMPARE(level4.mid(51), QStringLiteral("2 3 7 "));    // from column 52
        const QString level12 = formatResultLine(record(12, 100, march5));
        // A two-digit level and a three-digit score push the date one column right, to index 32,
        // and the length to 58.
        QCOMPARE(level12.size(), 58);
        QCOMPARE(level12.mid(15, 3), QStringLiteral("100"));   // columns 16-18
        QCOMPARE(level12.mid(32, 10), QStringLiteral("05/03/2007"));
        QCOMPARE(formatResultLine(record(1, 100, march5)).mid(51), QStringLiteral("Toutes les tables"));
    }

    void levelKeys_data()
    {
        // levelKey reads the run of digits that starts at index 3 (column 4). It gives an empty
        // key when that character is not a digit or the line is too short to have one.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("key");
        const QDate day(2007, 3, 5);
        QTest::newRow("level 4") << formatResultLine(record(4, 92, day)) << "4";
        QTest::newRow("level 1") << formatResultLine(record(1, 100, day)) << "1";
        QTest::newRow("level 12") << formatResultLine(record(12, 100, day)) << "12";
        QTest::newRow("level 13") << formatResultLine(record(13, 0, day)) << "13";
        // Typed lines count too: only the start of the line is looked at, not the rest of the
        // record.
        QTest::newRow("typed line") << "   4 ..." << "4";
        QTest::newRow("typed two-digit line") << "   12 ..." << "12";
        QTest::newRow("empty line") << "" << "";
        QTest::newRow("short line") << "ab" << "";
        QTest::newRow("three blanks only") << "   " << "";
        QTest::newRow("no digit in column 4") << "   x4" << "";
        // A level may run to the end of the line with no blank after it.
        QTest::newRow("digits to the end") << "   14" << "14";
    }
    void levelKeys()
    {
        QFETCH(QString, line);
        QFETCH(QString, key);
        QCOMPARE(levelKey(line), key);
    }

    void names_data()
    {
        // A problem string that is empty means the name is accepted; classOk and pupilOk say so
        // for each kind of name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("classOk");
        QTest::addColumn<bool>("pupilOk");
        QTest::newRow("plain") << "CM1" << true << true;
        QTest::newRow("accents and blank") << "Léa B" << true << true;
        // Œ and € have places in Windows-1252 and so are accepted, though they lie outside
        // Latin-1.
        QTest::newRow("Windows-1252 extras") << "Œuvre €" << true << true;
        QTest::newRow("blanks only") << "   " << true << true;
        QTest::newRow("empty") << "" << false << false;
        // Each character of this set is refused inside a name; the row name embeds the character
        // itself.
        for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
            QTest::addRow("character %c", char(c.unicode())) << QStringLiteral("a%1b").arg(c) << false << false;
        QTest::newRow("tab") << "a\tb" << false << false;
        QTest::newRow("line feed") << "a\nb" << false << false;
        QTest::newRow("NUL") << QString(QChar(0)) << false << false;
        // U+0081 is refused as a control character, like tab, line feed and NUL.
        QTest::newRow("C1 control") << QString(QChar(0x81)) << false << false;
        QTest::newRow("not in Windows-1252") << QString::fromUtf8("Zoë 中") << false << false;
        QTest::newRow("emoji") << QString::fromUtf8("a😀") << false << false;
        // An emoji needs a surrogate pair, and a lone surrogate is refused wherever it sits in the
        // name.
        QTest::newRow("lone surrogate at the end") << QStringLiteral("Léa") + QChar(0xD83D) << false << false;
        QTest::newRow("lone surrogate inside") << QStringLiteral("L") + QChar(0xDE00) + QStringLiteral("a") << false
                                               << false;
        // Refused through its '/' like any other name with a slash, so no name can reach outside
        // the data directory.
        QTest::newRow("parent directory") << "../x" << false << false;
        // Pupil names may not be CLASSES or DEFAUT in any case, nor start with ELEVES. Class names
        // have no such rule.
        QTest::newRow("CLASSES") << "CLASSES" << true << false;
        QTest::newRow("classes") << "classes" << true << false;
        QTest::newRow("DEFAUT") << "DEFAUT" << true << false;
        QTest::newRow("Defaut") << "Defaut" << true << false;
        QTest::newRow("ELEVES prefix") << "ELEVESCM1" << true << false;
        QTest::newRow("eleves prefix") << "elevesX" << true << false;
        // Only a leading ELEVES is reserved, and CLASSES2 differs from CLASSES, so both pass as
        // pupil names.
        QTest::newRow("ELEVES inside") << "Les ELEVES" << true << true;
        QTest::newRow("CLASSES2") << "CLASSES2" << true << true;
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, classOk);
        QFETCH(bool, pupilOk);
        QCOMPARE(classNameProblem(name).isEmpty(), classOk);
        QCOMPARE(pupilNameProblem(name).isEmpty(), pupilOk);
        // The file-name builders give an empty string exactly when the matching name check finds a
        // problem.
        QCOMPARE(pupilListFileName(name).isEmpty(), !classOk);
        QCOMPARE(resultsFileName(name).isEmpty(), !pupilOk);
    }

    void fileNames()
    {
        // A class's pupil list is "ELEVES" + class + ".txt"; a pupil's results file is the name
        // itself + ".txt".
        QCOMPARE(pupilListFileName("CM1 A"), QStringLiteral("ELEVESCM1 A.txt"));
        QCOMPARE(resultsFileName("Léa B"), QStringLiteral("Léa B.txt"));
    }

    // A name's length is judged by the bytes of the longest file name
    // built from it (UTF-8), and the refusal says the limit.
    void nameLengthInBytes_data()
    {
        // The refusal is matched by its start only, since its tail gives the limit and, for a
        // length in bytes, the count.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem"); // the start of it; empty: none
        const QString bytes = QStringLiteral("Le nom est trop long pour servir de nom de fichier : il occupe ");
        // 25 bytes are kept for what file names add around the name. "ELEVES" (6), ".txt" (4) and
        // a ".nouveau-" suffix of six characters (15), as in the leftover test below, add up to
        // 25.
        const int allowed = maxFileNameBytes - 25;
        QTest::newRow("100 letters") << QString(100, QLatin1Char('a')) << "";
        // 100 accented letters take 200 UTF-8 bytes and still pass, while a 101st character of any
        // kind is refused by count.
        QTest::newRow("100 accented letters") << QString(100, QChar(0xE9)) << "";
        QTest::newRow("101 letters") << QString(101, QLatin1Char('a')) << "Le nom est trop long : il a 101 caractères";
        // U+2019 takes 3 UTF-8 bytes, so allowed / 3 of them fill the allowance without going
        // over.
        QTest::newRow("76 apostrophes") << QString(allowed / 3, QChar(0x2019)) << "";
        // 85 × 3 = 255 bytes, over the allowance though under 100 characters. The message reports
        // the byte count of the name alone.
        QTest::newRow("85 apostrophes") << QString(85, QChar(0x2019)) << bytes + "255 octets";
        // 100 euro signs pass the character count but take 3 bytes each, 300 in all.
        QTest::newRow("100 euro signs") << QString(100, QChar(0x20AC)) << bytes + "300 octets";
    }
    void nameLengthInBytes()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        const QString said = nameLengthProblem(name);
        // With qPrintable(said) in the failure output, the actual refusal shows up when a row
        // fails.
        QVERIFY2(problem.isEmpty() ? said.isEmpty() : said.startsWith(problem), qPrintable(said));
        // Every refusal by bytes must also say the allowance, maxFileNameBytes - 25.
        if (said.startsWith(QStringLiteral("Le nom est trop long pour servir")))
            QVERIFY2(said.contains(QStringLiteral("pas en occuper plus de %1.").arg(maxFileNameBytes - 25)),
                     qPrintable(said));
    }

    // Every file name built from a name that passes fits: the pupil list,
    // its lock and the temporary file of its rewrite are all written.
    void longestNamesStillWrite()
    {
        testing::WorkDir dir;
        // The class name fills the byte allowance exactly; the pupil name is one apostrophe
        // shorter, plus a 'P'.
        const QString klass = QString((maxFileNameBytes - 25) / 3, QChar(0x2019));
        const QString pupil = QString((maxFileNameBytes - 25) / 3 - 1, QChar(0x2019)) + QLatin1Char('P');
        QVERIFY(nameLengthProblem(klass).isEmpty());
        QVERIFY(nameLengthProblem(pupil).isEmpty());
        // The second add rewrites an existing list, which exercises the temporary file beside the
        // longest list name.
        QVERIFY(addPupilNames(klass, {pupil}));
        QVERIFY(addPupilNames(klass, {QStringLiteral("Tom")}));
        QCOMPARE(loadPupilNames(klass), QStringList({pupil, "Tom"}));
        QVERIFY(appendResult(pupil, record(4, 92, QDate(2007, 3, 5))));
        // removePupilFromClass reports true only when the list ends up empty and deleted, so here,
        // with the long name left in the list, it must be false.
        QVERIFY(removePupilFromClass(klass, QStringLiteral("Tom")) == false);
    }

    // A rewrite killed midway leaves its temporary file beside the list:
    // the next change of that list removes it (and only such files).
    void leftoverTemporaryFilesAreRemoved()
    {
        testing::WorkDir dir;
        // Only "ELEVESCM1.txt.nouveau-a1b2c3" may vanish. A shorter suffix, the ".ancien" file and
        // another list's temporary name must stay.
        dir.write("ELEVESCM1.txt", "Zoé\r\n");
        dir.write("ELEVESCM1.txt.nouveau-a1b2c3", "Zo");
        dir.write("ELEVESCM1.txt.nouveau-x", "kept");
        dir.write("ELEVESCM1.txt.ancien", "kept");
        dir.write("CLASSES.txt.nouveau-zzzzzz", "kept: another file's");
        QVERIFY(addPupilNames("CM1", {"Tom"}));
        // QDir::Hidden lists hidden files as well, so nothing left over can hide from the check.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"CLASSES.txt.nouveau-zzzzzz", "ELEVESCM1.txt", "ELEVESCM1.txt.ancien",
                              "ELEVESCM1.txt.nouveau-x"}));
    }

    // The mount options with which a network share cannot show each
    // computer what the others wrote.
    void mountOptions_data()
    {
        // mountOptionProblem gets the file-system type and its options split on commas; an empty
        // option column means no problem is expected.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("option"); // named in the problem; empty: none
        QTest::newRow("local disk") << "ext4" << "rw,relatime" << "";
        QTest::newRow("sshfs") << "fuse.sshfs" << "rw,nosuid,nodev,relatime,user_id=0,group_id=0" << "";
        // For SMB only cache=loose and cache=singleclient are refused, while the default strict
        // cache and cache=none pass.
        QTest::newRow("SMB, default cache") << "cifs" << "rw,vers=3.1.1,cache=strict,actimeo=1" << "";
        QTest::newRow("SMB, no cache") << "cifs" << "rw,cache=none" << "";
        QTest::newRow("SMB, loose cache") << "cifs" << "rw,vers=3.0,cache=loose" << "cache=loose";
        QTest::newRow("SMB3, single client") << "smb3" << "rw,cache=singleclient" << "cache=singleclient";
        QTest::newRow("NFS 4, default") << "nfs4" << "rw,vers=4.2,hard,proto=tcp" << "";
        // For NFS, nocto and version 2 are refused, while a default NFS 4 mount passes.
        QTest::newRow("NFS, no close-to-open") << "nfs" << "rw,vers=3,nocto" << "nocto";
        QTest::newRow("NFS 2") << "nfs" << "rw,vers=2" << "vers=2";
        // nocto on ext4 is ignored, since options are judged only for the network types.
        QTest::newRow("an option of another file system") << "ext4" << "rw,nocto" << "";
    }
    void mountOptions()
    {
        QFETCH(QString, type);
        QFETCH(QString, options);
        QFETCH(QString, option);
        const QString problem = mountOptionProblem(type, options.split(QLatin1Char(',')));
        if (option.isEmpty())
            QCOMPARE(problem, QString());
        else
            QVERIFY2(problem.contains(QStringLiteral("(%1) monté avec l'option « %2 »").arg(type, option)),
                     qPrintable(problem));
    }

    void listsRoundTripAsWindows1252()
    {
        testing::WorkDir dir;
        // With no CLASSES.txt the class list reads as empty rather than failing.
        QVERIFY(loadClassNames().isEmpty());
        QVERIFY(saveClassNames({"CM1", "CE2 é"}));
        // Lines end in CRLF, one after each name including the last; é is written as the single
        // byte 0xE9.
        QCOMPARE(dir.read("CLASSES.txt"), QByteArray("CM1\r\nCE2 \xE9\r\n"));
        QCOMPARE(loadClassNames(), QStringList({"CM1", "CE2 é"}));

        QVERIFY(!hasPupilList("CM1"));
        QVERIFY(savePupilNames("CM1", {"Léa", "Zoé Ÿ"}));
        QVERIFY(hasPupilList("CM1"));
        // Ÿ becomes 0x9F, its Windows-1252 code, which Latin-1 could not hold.
        QCOMPARE(dir.read("ELEVESCM1.txt"), QByteArray("L\xE9" "a\r\nZo\xE9 \x9F\r\n"));
        QCOMPARE(loadPupilNames("CM1"), QStringList({"Léa", "Zoé Ÿ"}));
        // A class with no list file yields an empty list.
        QVERIFY(loadPupilNames("CE2 é").isEmpty());
    }

    void savingAnEmptyListDeletesIt()
    {
        testing::WorkDir dir;
        QVERIFY(saveClassNames({"CM1"}));
        // Saving no names deletes the file instead of leaving it empty, and still reports success.
        QVERIFY(saveClassNames({}));
        QVERIFY(!dir.exists("CLASSES.txt"));
    }

    void listWithRefusedNameIsNotWritten()
    {
        testing::WorkDir dir;
        QVERIFY(saveClassNames({"CM1"}));
        // One refused name rejects the whole save, and the file keeps its earlier bytes.
        QVERIFY(!saveClassNames({"CM1", "a/b"}));
        QVERIFY(!savePupilNames("CM1", {"DEFAUT"}));
        // A refused class name stops the pupil list before any file is made.
        QVERIFY(!savePupilNames("../x", {"Léa"}));
        QCOMPARE(dir.read("CLASSES.txt"), QByteArray("CM1\r\n"));
        QVERIFY(!dir.exists("ELEVESCM1.txt"));
    }

    void appendsAndReadsResults()
    {
        testing::WorkDir dir;
        QVERIFY(!hasResults("Léa"));
        // A missing results file reads as empty text and no lines.
        QCOMPARE(readResultsText("Léa"), QString());
        QVERIFY(readResultLines("Léa").isEmpty());

        const ResultRecord first = record(4, 92, QDate(2007, 3, 5));
        const ResultRecord second = record(2, 100, QDate(2007, 3, 6));
        // Starting error as "old" shows that a successful append clears it.
        QString error = "old";
        QVERIFY(appendResult("Léa", first, &error));
        QVERIFY(error.isEmpty());
        QVERIFY(hasResults("Léa"));
        // The file name is the UTF-8 of the name, while the content below is Windows-1252.
        QVERIFY(dir.exists(QByteArray("L\xC3\xA9" "a.txt")));  // file name as typed
        QVERIFY(appendResult("Léa", second));

        // Each record is followed by CRLF and an empty CRLF line, so two records make four lines.
        QByteArray expected = QByteArray("   4") + QByteArray(11, ' ') + "92" + QByteArray(14, ' ')
                              + "05/03/2007" + QByteArray(10, ' ') + "2 3 7 \r\n\r\n";
        expected += QByteArray("   2") + QByteArray(11, ' ') + "100" + QByteArray(14, ' ')
                    + "06/03/2007" + QByteArray(10, ' ') + "Tables de 1 \xE0 6\r\n\r\n";
        QCOMPARE(dir.read("Léa.txt"), expected);

        const QStringList lines = readResultLines("Léa");
        // readResultLines keeps the empty lines between records.
        QCOMPARE(lines, QStringList({formatResultLine(first), "", formatResultLine(second), ""}));
        QCOMPARE(readResultsText("Léa"),
                 formatResultLine(first) + "\r\n\r\n" + formatResultLine(second) + "\r\n\r\n");

        QVERIFY(deleteResults("Léa"));
        QVERIFY(!dir.exists("Léa.txt"));
        // Deleting results that do not exist still reports success.
        QVERIFY(deleteResults("Léa"));  // nothing to delete
    }

    void appendRefusesAReservedName()
    {
        testing::WorkDir dir;
        dir.write("CLASSES.txt", "CM1\r\n");
        QString error;
        // CLASSES is refused as a pupil name before any write, so CLASSES.txt cannot be appended
        // to.
        QVERIFY(!appendResult("CLASSES", record(4, 92, QDate(2007, 3, 5)), &error));
        QVERIFY(error.contains("CLASSES"));
        QCOMPARE(dir.read("CLASSES.txt"), QByteArray("CM1\r\n"));
    }

    void failedAppendLeavesTheFileAsItWas()
    {
        testing::WorkDir dir;
        QVERIFY(appendResult("Léa", record(4, 92, QDate(2007, 3, 5))));
        const QByteArray before = dir.read("Léa.txt");
        QString error;
        bool appended = true;
        {
            // The limit lets the file grow by only 20 bytes, less than a record and its line ends.
            // It is lifted at the end of the block, before the file is read back.
            testing::FileSizeLimit limit(before.size() + 20);
            appended = appendResult("Léa", record(5, 100, QDate(2007, 3, 6)), &error);
        }
        QVERIFY(!appended);
        QVERIFY(error.startsWith(QStringLiteral("Le résultat n'a pas été enregistré")));
        // A failed append leaves the file byte for byte as before, with no part of the record
        // kept.
        QCOMPARE(dir.read("Léa.txt"), before);
    }

    void failedRewriteKeepsTheOldList_data()
    {
        QTest::addColumn<int>("operation");
        QTest::newRow("class list") << 0;
        QTest::newRow("pupil list") << 1;
        QTest::newRow("default pupil") << 2;
        QTest::newRow("removing a pupil") << 3;
        QTest::newRow("removing a class") << 4;
    }
    void failedRewriteKeepsTheOldList()
    {
        QFETCH(int, operation);
        testing::WorkDir dir;
        // Each new list holds this 200-character name, so every rewrite passes the 100-byte limit
        // below and fails.
        const QString longName(200, QLatin1Char('x'));
        // Each planted file is longer than the limit, which only the rewrite must respect.
        const QByteArray classes = "CM1\r\n" + longName.toLatin1() + "\r\nCE2\r\n";
        const QByteArray pupils = "Léa\r\n" + longName.toLatin1() + "\r\nTom\r\n";
        const QByteArray defaultPupil = "CM1\r\nTom\r\n";
        dir.write("CLASSES.txt", classes);
        dir.write("ELEVESCM1.txt", pupils);
        dir.write("DEFAUT.txt", defaultPupil);
        bool answer = true;
        {
            testing::FileSizeLimit limit(100);
            switch (operation) {
            case 0: answer = saveClassNames({"CM1", longName}); break;
            case 1: answer = savePupilNames("CM1", {"Tom", longName}); break;
            case 2: answer = saveDefaultPupil("CM1", longName); break;
            case 3: answer = removePupilFromClass("CM1", "Tom"); break;
            // removeClass reports nothing, so answer is forced false to pass the shared check; the
            // file checks below carry this row.
            case 4: removeClass("CE2"); answer = false; break;
            }
        }
        QVERIFY(!answer);
        QCOMPARE(dir.read("CLASSES.txt"), classes);
        QCOMPARE(dir.read("ELEVESCM1.txt"), pupils);
        QCOMPARE(dir.read("DEFAUT.txt"), defaultPupil);
        // Exactly the three planted files remain, so no failed rewrite leaves its temporary file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);  // no temporary left
    }

    void removingPupils_data()
    {
        // Each row gives the list bytes, the pupil to remove, the expected answer and the bytes
        // that must remain.
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QByteArray>("after");  // empty: file deleted
        QTest::newRow("only pupil") << QByteArray("L\xE9" "a\r\n") << "Léa" << true << QByteArray();
        // The list is not emptied, so the answer is false even though Léa was removed.
        QTest::newRow("first of three") << QByteArray("L\xE9" "a\r\nTom\r\nZo\xE9\r\n") << "Léa" << false
                                        << QByteArray("Tom\r\nZo\xE9\r\n");
        QTest::newRow("last of two") << QByteArray("Tom\r\nL\xE9" "a\r\n") << "Léa" << false
                                     << QByteArray("Tom\r\n");
        QTest::newRow("not in the list") << QByteArray("Tom\r\nZo\xE9\r\n") << "Léa" << false
                                         << QByteArray("Tom\r\nZo\xE9\r\n");
        // Matching is case-sensitive: "tom" is not Tom.
        QTest::newRow("case differs") << QByteArray("tom\r\n") << "Tom" << false << QByteArray("tom\r\n");
        QTest::newRow("one line, another name") << QByteArray("Tom\r\n") << "Léa" << false
                                                << QByteArray("Tom\r\n");
        // Every line equal to the name goes, and an emptied list is deleted, with true returned.
        QTest::newRow("twice the same name") << QByteArray("Tom\r\nTom\r\n") << "Tom" << true << QByteArray();
        // A list read with LF endings is written back with CRLF.
        QTest::newRow("LF only") << QByteArray("Tom\nL\xE9" "a\n") << "Tom" << false
                                 << QByteArray("L\xE9" "a\r\n");
        // The QString literal is read as UTF-8 and so is "Léa", matching the Windows-1252 byte
        // 0xE9 in the file.
        QTest::newRow("no final line end") << QByteArray("Tom\r\nL\xE9" "a") << "L\xC3\xA9" "a" << false
                                           << QByteArray("Tom\r\n");
        // Sixty-odd lines are handled, so the list has no small cap.
        QTest::newRow("more than forty pupils")
            << QByteArray("P1\r\n").repeated(60) + "Tom\r\n" << "Tom" << false
            << QByteArray("P1\r\n").repeated(60);
    }
    void removingPupils()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, pupil);
        QFETCH(bool, answer);
        QFETCH(QByteArray, after);
        testing::WorkDir dir;
        dir.write("ELEVESCM1.txt", list);
        QCOMPARE(removePupilFromClass("CM1", pupil), answer);
        // An empty after means the file must be gone; dir.read then gives empty bytes.
        QCOMPARE(dir.exists("ELEVESCM1.txt"), !after.isEmpty());
        QCOMPARE(dir.read("ELEVESCM1.txt"), after);
    }

    void removingClasses_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QByteArray>("after");  // empty: file deleted
        QTest::newRow("only class") << QByteArray("CM1\r\n") << "CM1" << QByteArray();
        QTest::newRow("one of two") << QByteArray("CM1\r\nCE2\r\n") << "CM1" << QByteArray("CE2\r\n");
        QTest::newRow("one line, another class") << QByteArray("CE2\r\n") << "CM1" << QByteArray("CE2\r\n");
        QTest::newRow("not in the list") << QByteArray("CE2\r\nCP\r\n") << "CM1" << QByteArray("CE2\r\nCP\r\n");
        // Thirty-odd classes are handled, so the class list has no small cap.
        QTest::newRow("more than twenty classes")
            << QByteArray("C\r\n").repeated(30) + "CM1\r\n" << "CM1" << QByteArray("C\r\n").repeated(30);
    }
    void removingClasses()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, className);
        QFETCH(QByteArray, after);
        testing::WorkDir dir;
        dir.write("CLASSES.txt", list);
        removeClass(className);
        QCOMPARE(dir.exists("CLASSES.txt"), !after.isEmpty());
        QCOMPARE(dir.read("CLASSES.txt"), after);
    }

    void deletingAPupilList()
    {
        testing::WorkDir dir;
        dir.write("ELEVESCM1.txt", "Tom\r\n");
        QVERIFY(deletePupilList("CM1"));
        QVERIFY(!dir.exists("ELEVESCM1.txt"));
        // With no list file, removing a pupil does nothing, returns false and creates no file.
        QVERIFY(!removePupilFromClass("CM1", "Tom"));  // no list: nothing to do
        QVERIFY(!dir.exists("ELEVESCM1.txt"));
    }

    void defaultPupil_data()
    {
        // DEFAUT.txt holds the class on its first line and the pupil on its second; present says
        // whether a default pupil comes back.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("pupilName");
        QTest::newRow("two lines") << QByteArray("CM1\r\nJulie\r\n") << true << "CM1" << "Julie";
        // LF endings and Windows-1252 bytes are read like CRLF text.
        QTest::newRow("accent, LF only") << QByteArray("CM1\nL\xE9" "a\n") << true << "CM1" << "Léa";
        QTest::newRow("no final line end") << QByteArray("CM1\r\nJulie") << true << "CM1" << "Julie";
        // Lines after the second are ignored.
        QTest::newRow("extra lines") << QByteArray("CM1\r\nJulie\r\nx\r\n") << true << "CM1" << "Julie";
        QTest::newRow("one line") << QByteArray("CM1\r\n") << false << "" << "";
        QTest::newRow("empty file") << QByteArray() << false << "" << "";
        // An empty second line, or a pupil name the rules refuse, means there is no default pupil.
        QTest::newRow("empty pupil line") << QByteArray("CM1\r\n\r\n") << false << "" << "";
        QTest::newRow("path in pupil") << QByteArray("CM1\r\n../x\r\n") << false << "" << "";
        QTest::newRow("reserved pupil") << QByteArray("CM1\r\nCLASSES\r\n") << false << "" << "";
        // The length is given, since the data holds a NUL. Both lines then hold control
        // characters.
        QTest::newRow("binary junk") << QByteArray("\x00\x01\x02\xFF\r\n\x81\x90", 8) << false << "" << "";
    }
    void defaultPupil()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, present);
        QFETCH(QString, className);
        QFETCH(QString, pupilName);
        testing::WorkDir dir;
        dir.write("DEFAUT.txt", bytes);
        const auto loaded = loadDefaultPupil();
        QCOMPARE(loaded.has_value(), present);
        if (loaded) {
            QCOMPARE(loaded->className, className);
            QCOMPARE(loaded->pupilName, pupilName);
        }
    }

    void defaultPupilRoundTrip()
    {
        testing::WorkDir dir;
        QVERIFY(!loadDefaultPupil());
        QVERIFY(saveDefaultPupil("CM1", "Léa"));
        QCOMPARE(dir.read("DEFAUT.txt"), QByteArray("CM1\r\nL\xE9" "a\r\n"));
        // A refused pupil name is not saved and the earlier default stays.
        QVERIFY(!saveDefaultPupil("CM1", "a:b"));
        QCOMPARE(loadDefaultPupil()->pupilName, QStringLiteral("Léa"));
        removeDefaultPupil();
        QVERIFY(!dir.exists("DEFAUT.txt"));
        // Removing a default pupil that is already gone is allowed.
        removeDefaultPupil();  // already gone
    }

    void readersSurviveOddFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << QByteArray() << QStringList();
        // Line ends may be LF, CRLF or a lone CR, and a final line end makes no extra empty line.
        QTest::newRow("LF only") << QByteArray("a\n\nb\n") << QStringList({"a", "", "b"});
        QTest::newRow("no final line end") << QByteArray("a\r\n\r\nb") << QStringList({"a", "", "b"});
        QTest::newRow("lone CR") << QByteArray("a\rb\r") << QStringList({"a", "b"});
        // Each byte maps to one character, 0xFF to ÿ and 0x81 to U+0081, so no input makes the
        // read fail.
        QTest::newRow("bytes that are not text")
            << QByteArray("\x00\xFF\x81\r\n", 5) << QStringList({QString(QChar(0)) + "ÿ" + QChar(0x81)});
        // A 1 MiB line with no line end comes back whole.
        QTest::newRow("very long line") << QByteArray(1 << 20, 'x') << QStringList({QString(1 << 20, 'x')});
    }
    void readersSurviveOddFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        testing::WorkDir dir;
        dir.write("Tom.txt", bytes);
        QCOMPARE(readResultLines("Tom"), lines);
        dir.write("CLASSES.txt", bytes);
        dir.write("ELEVESCM1.txt", bytes);
        // Lists keep only the lines that can be used as names.
        QStringList names;
        // Which lines survive is decided by classNameProblem, applied here to both the class and
        // the pupil loaders.
        for (const QString &line : lines)
            if (classNameProblem(line).isEmpty())
                names.append(line);
        QCOMPARE(loadClassNames(), names);
        QCOMPARE(loadPupilNames("CM1"), names);
    }

    // The readers of results see whole records only, each with the empty
    // line after it, whatever the line ends and the damage around them.
    void streamVisitsWholeRecords_data()
    {
        // The expected lines are what both the visiting reader and latestResultLines must give.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const QString a = formatResultLine(record(4, 92, QDate(2007, 3, 5)));
        const QString b = formatResultLine(record(2, 100, QDate(2007, 3, 6)));
        const QByteArray A = a.toLatin1();
        const QByteArray B = b.toLatin1();  // "à" is one byte, as in Windows-1252
        QTest::newRow("as written") << A + "\r\n\r\n" + B + "\r\n\r\n" << QStringList{a, "", b, ""};
        QTest::newRow("LF and lone CR") << A + "\n\n" + B + "\r\r" << QStringList{a, "", b, ""};
        QTest::newRow("no final line end") << A + "\r\n\r\n" + B << QStringList{a, "", b};
        // Empty lines that follow no record are dropped, and only the first empty line after a
        // record is kept.
        QTest::newRow("empty lines after no record")
            << "\r\n\r\n" + A + "\r\n\r\n\r\n" + B + "\r\n" << QStringList{a, "", b};
        // A run of NUL bytes on its own line is skipped like an empty line.
        QTest::newRow("NUL bytes between records")
            << A + "\r\n\r\n" + QByteArray(100, '\0') + "\r\n\r\n" + B + "\r\n\r\n" << QStringList{a, "", b, ""};
        // A NUL inside a record spoils that record, and the empty line after it goes with it.
        QTest::newRow("a NUL byte in a record")
            << QByteArray(A).replace(20, 1, QByteArray(1, '\0')) + "\r\n\r\n" + B + "\r\n\r\n" << QStringList{b, ""};
        QTest::newRow("a record cut short") << A.left(40) + "\r\n\r\n" + B + "\r\n\r\n" << QStringList{b, ""};
        QTest::newRow("a last record cut short") << A + "\r\n\r\n" + B.left(60) << QStringList{a, ""};
        // A record cut short and then joined to a whole one is skipped, and the whole record at
        // the end of the line is kept.
        QTest::newRow("a record cut short, then appended to")
            << A + "\r\n\r\n" + A.left(30) + B + "\r\n\r\n" << QStringList{a, "", b, ""};
        // Junk before a record on the same line is passed over.
        QTest::newRow("NUL bytes, then a record")
            << QByteArray(100000, '\0') + B + "\r\n\r\n" << QStringList{b, ""};
        // Any character after the tables spoils the record.
        QTest::newRow("characters after the tables") << A + "x\r\n\r\n" + B + "\r\n\r\n" << QStringList{b, ""};
        // "92" becomes "93", then " 93" becomes "101", giving a score of 101 in the same columns.
        QTest::newRow("score above 100")
            << QByteArray(A).replace("92", "93").replace(" 93", "101") + "\r\n" << QStringList();
        // "   4 " becomes "   15" in the same five columns, so only the level makes the line
        // invalid.
        QTest::newRow("level 15") << QByteArray(A).replace("   4 ", "   15") + "\r\n" << QStringList();
        QTest::newRow("month 13") << QByteArray(A).replace("/03/", "/13/") + "\r\n" << QStringList();
        // An impossible date is caught as well, and the records around it are still read.
        QTest::newRow("31 February between records")
            << A + "\r\n\r\n" + QByteArray(A).replace("05/03/", "31/02/") + "\r\n\r\n" + B + "\r\n\r\n"
            << QStringList{a, "", b, ""};
        QTest::newRow("a long line") << QByteArray(300000, ' ') + "\r\n" + A + "\r\n" << QStringList{a};
    }
    void streamVisitsWholeRecords()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        testing::WorkDir dir;
        dir.write("Tom.txt", bytes);
        QStringList visited;
        // The callback returns true to keep going. forEachResultLine returns true when the file
        // was read.
        QVERIFY(forEachResultLine("Tom", [&](const QString &line) {
            visited << line;
            return true;
        }));
        QCOMPARE(visited, lines);
        // Every non-empty line the reader visits passes isResultLine, and no empty line does.
        for (const QString &line : std::as_const(visited))
            QCOMPARE(isResultLine(line), !line.isEmpty());
        // Asking for 10 when fewer records exist gives all of them, and nothing is said to be left
        // out.
        const LatestResults latest = latestResultLines("Tom", 10);
        QCOMPARE(latest.lines, lines);
        QVERIFY(!latest.olderLeftOut);
    }

    // The latest records, read from the end of a file larger than the
    // pieces it is read in, with damage across the pieces' ends, are the
    // end of what the stream visits.
    void latestRecordsAreTheEndOfTheStream_data()
    {
        QTest::addColumn<int>("wanted");
        // The counts take in a few records, the whole 3000, exactly 3000 and more than exist.
        for (int wanted : {1, 2, 37, 1500, 2999, 3000, 5000})
            QTest::addRow("%d", wanted) << wanted;
    }
    void latestRecordsAreTheEndOfTheStream()
    {
        QFETCH(int, wanted);
        testing::WorkDir dir;
        QByteArray bytes;
        for (int i = 0; i < 3000; ++i) {
            // Levels cycle through 1..14 and scores through 0, 20, ..., 100, and one day is added
            // per record so every line differs.
            bytes += formatResultLine(record(1 + i % 14, i % 6 * 20, QDate(2007, 1, 1).addDays(i))).toLatin1();
            // Every eleventh record ends in LF only.
            bytes += i % 11 ? "\r\n\r\n" : "\n\n";
            // At i = 500, 1497 and 2494 a run of NULs lies between records.
            if (i % 997 == 500)
                bytes += QByteArray(70000 + i, '\0');  // longer than a piece
            else if (i % 89 == 3)
                bytes += "   7           40      \r\n";
        }
        dir.write("Tom.txt", bytes);
        QStringList all;
        forEachResultLine("Tom", [&](const QString &line) {
            all << line;
            return true;
        });
        // 3000 records, each with its empty line, make 6000 lines.
        QCOMPARE(all.size(), 6000);

        const LatestResults latest = latestResultLines("Tom", wanted);
        // Each record is two lines, so wanting 37 starts at 2 × (3000 − 37) = 5926 and gives the
        // last 74 lines.
        const int from = wanted >= 3000 ? 0 : 2 * (3000 - wanted);
        QCOMPARE(latest.lines, all.mid(from));
        // olderLeftOut is true only when some records were not returned; asking for exactly 3000
        // leaves none out.
        QCOMPARE(latest.olderLeftOut, wanted < 3000);
    }

    void streamStopsWhenAsked()
    {
        testing::WorkDir dir;
        QStringList visited;
        const auto visit = [&](const QString &line) {
            visited << line;
            // The visitor asks to stop after the third line it sees.
            return visited.size() < 3;
        };
        // With no file, forEachResultLine returns false and latestResultLines gives nothing.
        QVERIFY(!forEachResultLine("Tom", visit));
        QVERIFY(latestResultLines("Tom", 5).lines.isEmpty());
        for (int i = 0; i < 3; ++i)
            QVERIFY(appendResult("Tom", record(4, 92, QDate(2007, 3, 5))));
        // The three records make six lines, yet only three are visited; true still means the file
        // was read.
        QVERIFY(forEachResultLine("Tom", visit));
        QCOMPARE(visited.size(), 3);
    }

    void sameNameInTwoClassesSharesOneFile()
    {
        testing::WorkDir dir;
        QVERIFY(savePupilNames("CM1", {"Tom"}));
        QVERIFY(savePupilNames("CE2", {"Tom"}));
        // Results are kept by pupil name alone, so both classes' Tom write to the one Tom.txt.
        QVERIFY(appendResult("Tom", record(4, 92, QDate(2007, 3, 5))));
        QVERIFY(appendResult("Tom", record(5, 80, QDate(2007, 3, 5))));
        // Two records, each with its empty line, make four lines.
        QCOMPARE(readResultLines("Tom").size(), 4);
        QVERIFY(deleteResults("Tom"));
        QVERIFY(!hasResults("Tom"));
    }
};

// QTEST_MAIN makes the main that runs each slot of TestResultStore, and the moc include supplies
// its Qt object code.
QTEST_MAIN(TestResultStore)
#include "tst_resultstore.moc"
