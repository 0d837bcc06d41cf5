/*
 * Builds the column shared by levels 5 and 7. partialsLevelSetup passes the level's number and the
 * three help label names to columnLevelSetup. The PartialsPage constructor then places the factor
 * digits, the "x" and "+" signs, two rules and the partial-product names on a ColumnPage that owns
 * a PartialsExercise of the same level.
 */
#include "levels/PartialsPage.h"

namespace quillaro {

namespace {

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kDarkBlue(0x00, 0x00, 0xC0);

ColumnPageSetup columnSetup()
{
    ColumnPageSetup c;
    c.helpPlaces = {{QStringLiteral("lblAide1"), 480, 6000},
                    {QStringLiteral("lblAide2"), 480, 6480},
                    {QStringLiteral("lblAide3"), 480, 6960}};
    return c;
}

} // namespace

LevelSetup partialsLevelSetup(PartialsLevel level, const QString &pageName, const QString &title,
                              const QString &subtitle)
{
    // Level5 gives level number 5 and any other value gives 7.
    return columnLevelSetup(level == PartialsLevel::Level5 ? 5 : 7, pageName, title, subtitle,
                            {QStringLiteral("lblAide1"), QStringLiteral("lblAide2"), QStringLiteral("lblAide3")});
}

PartialsPage::PartialsPage(PartialsLevel level, const LevelSetup &setup)
    : ColumnPage(setup, columnSetup(), std::make_unique<PartialsExercise>(level))
{
    // Column positions in layout units, 480 apart. Both rules end 495 past the units column's left
    // edge, at 10095.
    constexpr int hundreds = 8640, tens = 9120, units = 9600;
    digitBox(QStringLiteral("lblD"), tens, 2160, kRed);
    digitBox(QStringLiteral("lblU"), units, 2160, kBlue);
    digitBox(QStringLiteral("lblM"), units, 2880, Qt::black);
    sign(QStringLiteral("lblSigne1"), QStringLiteral("x"), hundreds, 2880);
    // Level 7's second row has a hundreds cell: its "+" stands left of it.
    sign(QStringLiteral("lblSigne2"), QStringLiteral("+"), level == PartialsLevel::Level7 ? hundreds - 480 : hundreds,
         4440);
    rule(QStringLiteral("Line1"), tens, units + 495, 3600, kDarkBlue);
    rule(QStringLiteral("Line2"), hundreds, units + 495, 5160, kDarkBlue);
    partialNames(units + 600, 1650, {3720, 4440});
}

} // namespace quillaro
