/*
 * Declares the designer's property panel and the dialog it opens to compose a bracketed
 * expression. Both classes hold only pointers to their child controls, and these stay null until
 * the constructors build them. The panel also holds the layout editor and the dialog helper by
 * reference, so both must outlive it. It keeps the current band index and the name list handed to
 * the picker.
 */
#pragma once

#include "reports/LayoutEditor.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Dialogs;

// "İfade Seçimi": builds one [expression|format] from the report's columns, the aggregates and the formats.
class DesignerExpressionPicker : public QDialog
{
    Q_OBJECT

public:
    DesignerExpressionPicker(const QStringList &names, QWidget *parent = nullptr);
    QString expression() const; // with its brackets

    // Static, so the list of formats can be read without building a dialog.
    static QStringList formats();

private:
    void rebuild();
    QListWidget *m_names = nullptr;
    QListWidget *m_functions = nullptr;
    QListWidget *m_formats = nullptr;
    QLineEdit *m_result = nullptr;
};

// The property panel: the selected objects' text, font, colours, frame, alignment, format, position and
// size in millimetres; with no object selected, the current band's height and group expression.
class DesignerProperties : public QWidget
{
    Q_OBJECT

public:
    DesignerProperties(Report::LayoutEditor &editor, Dialogs &dialogs, QWidget *parent = nullptr);

    // The names the expression picker offers.
    void setNames(const QStringList &names) { m_nameList = names; }
    void setCurrentBand(int band);

private:
    void refresh();
    void change(const QString &what, const std::function<void(Report::DesignObject &)> &edit);
    void applyText();
    void applyGeometry();
    // Takes a pointer to a QColor member of DesignObject, so one method can serve whichever colour
    // field the caller names.
    void pickColor(QPushButton *button, const QString &what, QColor Report::DesignObject::*member);
    static void showColor(QPushButton *button, const QColor &color);

    Report::LayoutEditor &m_editor;
    Dialogs &m_dialogs;
    QStringList m_nameList;
    // Index of the band shown when no object is selected; 0 until setCurrentBand is called.
    int m_band = 0;
    bool m_updating = false;

    QGroupBox *m_objectBox = nullptr;
    QLabel *m_kind = nullptr;
    QLineEdit *m_text = nullptr;
    QPushButton *m_pick = nullptr;
    QComboBox *m_format = nullptr;
    QFontComboBox *m_family = nullptr;
    QDoubleSpinBox *m_size = nullptr;
    QCheckBox *m_bold = nullptr;
    QCheckBox *m_italic = nullptr;
    QCheckBox *m_underline = nullptr;
    QPushButton *m_color = nullptr;
    QPushButton *m_background = nullptr;
    QCheckBox *m_transparent = nullptr;
    // Four frame check boxes; the empty braces start them all as null.
    QCheckBox *m_frame[4] = {};
    QDoubleSpinBox *m_frameWidth = nullptr;
    QPushButton *m_frameColor = nullptr;
    QComboBox *m_align = nullptr;
    QComboBox *m_valign = nullptr;
    QCheckBox *m_wrap = nullptr;
    QCheckBox *m_autoHeight = nullptr;
    // Four spin boxes, all null until the constructor builds them.
    QDoubleSpinBox *m_geometry[4] = {};
    QDoubleSpinBox *m_lineWidth = nullptr;
    QDoubleSpinBox *m_radius = nullptr;
    QLineEdit *m_imageFile = nullptr;
    QLineEdit *m_imageColumn = nullptr;
    QComboBox *m_chartKind = nullptr;
    QLineEdit *m_chartLabel = nullptr;

    QGroupBox *m_bandBox = nullptr;
    QLabel *m_bandKind = nullptr;
    QDoubleSpinBox *m_bandHeight = nullptr;
    QLineEdit *m_bandGroup = nullptr;
    QCheckBox *m_bandNewPage = nullptr;
};
