#pragma once
// The labels of the program's windows. A label paints its plain text
// itself, as QLabel would, and one that stands on a single colour (its own
// or its page's, see core/PlainGround.h) keeps what it painted: a page
// shows the same titles, boxes and squares each time it opens, and copying
// them costs a fraction of laying their text out again.
//
// What is drawn is the same, pixel for pixel, as a QLabel with the same
// text, font, colours, frame and alignment. Rich text, pictures and
// mnemonics (a label with a buddy) are left to QLabel.

#include <QColor>
#include <QLabel>

namespace quillaro {

class CachedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CachedLabel(QWidget *parent = nullptr);

    // A box one pixel wide just inside the label's edge, in its own colour
    // (a frame takes the text's), over the background and under the text.
    // Invalid: none.
    void setInnerBox(const QColor &color);
    // A plain fill the label paints itself, as a filled background would
    // look, without a palette of its own (cheaper where the colour changes
    // often, as on a grid's squares). Invalid: none.
    void setFill(const QColor &color);
    QColor fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool paintsItself() const;
    // Draws the frame, the inner box and the text on `painter`.
    void drawContents(QPainter *painter);

    QColor m_innerBox;
    QColor m_fill;
};

} // namespace quillaro
