#include "records/ResultStore.h"

namespace quillaro {

bool TableSelection::any() const
{
    for (int t = 1; t <= 9; ++t)
        if (chosen[size_t(t)])
            return true;
    return false;
}

QString classNameProblem(const QString &) { return QString(); }
QString pupilNameProblem(const QString &) { return QString(); }

namespace ResultStore {
QString pupilListFileName(const QString &c) { return QStringLiteral("ELEVES") + c + QStringLiteral(".txt"); }
QString resultsFileName(const QString &p) { return p + QStringLiteral(".txt"); }
QStringList loadClassNames() { return {}; }
bool saveClassNames(const QStringList &) { return false; }
QStringList loadPupilNames(const QString &) { return {}; }
bool savePupilNames(const QString &, const QStringList &) { return false; }
bool hasPupilList(const QString &) { return false; }
QString formatResultLine(const ResultRecord &) { return {}; }
bool appendResult(const QString &, const ResultRecord &, QString *) { return false; }
bool hasResults(const QString &) { return false; }
QString readResultsText(const QString &) { return {}; }
QStringList readResultLines(const QString &) { return {}; }
bool deleteResults(const QString &) { return false; }
bool removePupilFromClass(const QString &, const QString &) { return false; }
void removeClass(const QString &) {}
bool deletePupilList(const QString &) { return false; }
std::optional<DefaultPupil> loadDefaultPupil() { return std::nullopt; }
bool saveDefaultPupil(const QString &, const QString &) { return false; }
void removeDefaultPupil() {}
QString levelKey(const QString &) { return {}; }
} // namespace ResultStore

} // namespace quillaro
