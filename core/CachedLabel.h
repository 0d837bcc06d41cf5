#pragma once
// The labels of the program's windows. A label paints its plain text
// itself, as QLabel would, and one filled with a single colour keeps what
// it painted: a page shows the same titles, boxes and squares each time it
// opens, and copying them costs a fraction of laying their text out again.
//
// What is drawn is the same, pixel for pixel, as a QLabel with the same
// text, font, colours, frame and alignment. Rich text, pictures and
// mnemonics (a label with a buddy) are left to QLabel.

#include <QLabel>

namespace quillaro {

class CachedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CachedLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool paintsItself() const;
    // Draws the frame and the text on `painter`, as QLabel does.
    void drawContents(QPainter *painter);
};

} // namespace quillaro
