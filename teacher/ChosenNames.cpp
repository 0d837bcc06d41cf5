/*
 * Checks that a class, and for pupil operations the pupil too, is chosen and has a usable name.
 * The first problem found is shown in an error box over the page, and the answer says whether to
 * go on.
 */
#include "teacher/ChosenNames.h"

#include "core/Platform.h"
#include "records/ResultStore.h"

namespace quillaro {

namespace {
bool told(QWidget *page, const QString &problem)
{
    if (!problem.isEmpty())
        Msg::error(page, problem);
    return problem.isEmpty();
}
} // namespace

bool classChosen(QWidget *page, const QString &className)
{
    if (className.isEmpty())
        return told(page, QStringLiteral("Vous n'avez pas choisi la classe !"));
    return told(page, classNameProblem(className));
}

bool pupilChosen(QWidget *page, const QString &className, const QString &pupil)
{
    if (pupil.isEmpty())
        return told(page, QStringLiteral("Vous n'avez pas choisi l'élève !"));
    return classChosen(page, className) && told(page, pupilNameProblem(pupil));
}

} // namespace quillaro
