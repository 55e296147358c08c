/*
 * Builds the unbound buttons, captions and boxes that screens are assembled from, richer ones
 * starting from plainer ones: a picture button is a command button, a search box a text box, a
 * swatch a display box. Clicks and search typing go through Desk::run(), which writes pending
 * edits first and shows a failure as a message. The widgets come back without a parent, so the
 * caller must place them under one that will delete them. The desk is captured by reference and
 * must outlive them.
 */
#include "forms/controls.h"

#include "forms/edit_menu.h"
#include "forms/look.h"

#include <QApplication>
#include <QKeyEvent>

namespace selvinor {
namespace {

// Enter presses it while it has the focus, without its ever becoming a dialog's default button.
class Button : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    // QPushButton takes Enter only as a default or auto-default button. Otherwise the key would
    // travel on to Dialog::keyPressEvent(), which may move the focus instead of pressing.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (isEnter(*event))
            click();
        else
            QPushButton::keyPressEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        m_doubleClickUntil = event->timestamp() + QApplication::doubleClickInterval();
        QPushButton::mousePressEvent(event);
    }

    // The first click may have gone to a button that stood in this place on a screen now closed.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->timestamp() < m_doubleClickUntil)
            QPushButton::mouseDoubleClickEvent(event);
    }

private:
    // In milliseconds of event time. A press at 1000 with an interval of 400 gives 1400, so a
    // double click at 1300 counts as another press and one at 1400 is dropped. At 0, before the
    // first press here, any double click is dropped.
    quint64 m_doubleClickUntil = 0;
};

} // namespace

QPushButton* commandButton(Desk& desk, const QString& caption, const QString& pictureName, Command command)
{
    auto* button = new Button(picture(pictureName), caption);
    // Inside a QDialog a push button starts out auto-default, and Enter in a box could then press
    // it.
    button->setAutoDefault(false);
    button->setIconSize(QSize(desk.scaled(16), desk.scaled(16)));
    // The command may close the button's own screen: Desk::close() keeps that screen until the
    // outermost command ends, so this lambda is not destroyed while it runs.
    QObject::connect(button, &QPushButton::clicked, button,
                     [&desk, command = std::move(command)] { desk.run(command); });
    return button;
}

QPushButton* pictureButton(Desk& desk, const QString& purpose, const QString& pictureName, Command command)
{
    QPushButton* button = commandButton(desk, {}, pictureName, std::move(command));
    button->setToolTip(purpose);
    button->setAccessibleName(purpose);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

QLabel* label(const QString& text, QWidget* box)
{
    auto* caption = new QLabel;
    // Left to detect the format itself, QLabel would render text that looks like markup as rich
    // text.
    caption->setTextFormat(Qt::PlainText);
    caption->setText(text);
    if (box) {
        caption->setBuddy(box);
        // A caption broken over two lines is still one name.
        box->setAccessibleName(QString(text).replace('\n', ' '));
    }
    return caption;
}

QLabel* hint(const QString& text)
{
    QLabel* remark = label(text);
    QPalette palette = remark->palette();
    palette.setColor(QPalette::WindowText, QColor(0x55, 0x5D, 0x69));
    remark->setPalette(palette);
    return remark;
}

QLineEdit* textBox()
{
    auto* box = new QLineEdit;
    attachEditMenu(*box);
    return box;
}

QLineEdit* searchBox(Desk& desk, std::function<void(const QString& text)> find)
{
    QLineEdit* box = textBox();
    // textEdited reports only the user's typing, so a setText() from code starts no search.
    QObject::connect(box, &QLineEdit::textEdited, box, [&desk, find = std::move(find)](const QString& text) {
        desk.run([&] {
            try {
                find(text);
            } catch (const Failure& failure) {
                throw Failure(
                    failure.message() +
                    "\n\nНабранный текст остался в поле поиска, но список по нему не отобран. Чтобы "
                    "отобрать, измените текст в поле.");
            }
        });
    });
    return box;
}

QLineEdit* passwordBox()
{
    QLineEdit* box = textBox();
    // This echo mode also sets Qt::ImhHiddenText, by which the edit menu withholds cut and copy.
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet("lineedit-password-character: 42");
    return box;
}

QLineEdit* displayBox(const QString& text)
{
    auto* box = new QLineEdit;
    // Must come before showInBox(), which sets the tool tip only on a disabled box.
    box->setEnabled(false);
    showInBox(*box, text);
    return box;
}

void showInBox(QLineEdit& box, const QString& text)
{
    box.setText(text);
    // setText() leaves the cursor at the end, which would show the tail of a long text.
    box.setCursorPosition(0);
    if (!box.isEnabled())
        box.setToolTip(plainToolTip(text));
}

QLineEdit* swatch(const QString& meaning)
{
    QLineEdit* box = displayBox();
    box->setAccessibleName(meaning);
    const int height = box->fontMetrics().height() + 2;
    box->setFixedSize(height * 3 / 2, height);
    return box;
}

void fitToCharacters(QWidget& box, int characters)
{
    constexpr int frameAndCursor = 12;
    // Measured in the font of the moment: 10 characters at 7 pixels a zero give 82. A later font
    // change does not widen the box.
    box.setFixedWidth(box.fontMetrics().horizontalAdvance(QString(characters, '0')) + frameAndCursor);
}

bool isEnter(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

} // namespace selvinor
