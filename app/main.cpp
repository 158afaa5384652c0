// Program entry: the application object and the main window.
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QStringList>

#include "ExprServices.h"
#include "LocaleInfo.h"
#include "qvGloCon.h"
#include "qvGloPrc.h"
#include "qxGloTyp.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallivorne"));
    QApplication::setOrganizationName(QStringLiteral("Wendlecroft"));
    LocaleInfo::SetLocale(TLocaleSnapshot::FromQLocale(QLocale::system()));
    qvGloCon::ApplyListSeparatorRule();
    qvGloPrc::SetConversionFunctionSpellings();
    TExpressionServices expressions;
    qvGloCon::SetEntryCharacters(TDivideOperCharRules::ChooseDivideChar(
        qvGloPrc::IsNT5OrLater(), qvGloPrc::SystemPrimaryLanguage()));

    const QStringList args = QApplication::arguments();
    const QString documentName = args.size() > 1 ? args.at(1) : QString();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tallivorne - %1")
                              .arg(documentName.isEmpty() ? QStringLiteral("Untitled")
                                                          : documentName));
    auto *label = new QLabel(&window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(480, 600);
    window.show();
    return app.exec();
}
