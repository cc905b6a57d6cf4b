#include "toolkit/picture.h"

#include <QMovie>
#include <QPainter>
#include <QTest>

namespace {

// The mean difference of the colour channels of two images of the same size, over all pixels.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

class tst_picture : public QObject {
    Q_OBJECT
private slots:
    void readsPackagedPicturesAtTheAskedSize_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("read");
        QTest::newRow("png, smaller") << ":/assets/images/hero.png" << QSize(350, 350) << QSize(350, 350);
        QTest::newRow("png, own size") << ":/assets/images/due_date.png" << QSize(500, 500) << QSize(500, 500);
        QTest::newRow("png, no size asked") << ":/assets/images/orvo-1.png" << QSize() << QSize(512, 512);
        QTest::newRow("gif") << ":/assets/images/payments.gif" << QSize(150, 150) << QSize(150, 150);
        QTest::newRow("missing") << ":/assets/images/none.png" << QSize(40, 40) << QSize();
    }
    void readsPackagedPicturesAtTheAskedSize()
    {
        QFETCH(QString, resource);
        QFETCH(QSize, asked);
        QFETCH(QSize, read);
        const QImage image = readPicture(resource, asked);
        QCOMPARE(image.isNull(), !read.isValid());
        if (read.isValid())
            QCOMPARE(image.size(), read);
    }

    // Decoded at the size it is shown, the picture looks as the full-size one scaled by the painter.
    void drawsLikeTheFullSizePictureScaledDown()
    {
        const QString resource = QStringLiteral(":/assets/images/hero.png");
        Picture picture(resource, QSize(350, 350));
        picture.resize(400, 350); // wider than the picture: centred across
        const QImage drawn = picture.grab().toImage();

        // The full-size picture scaled by the painter, on the window's own background.
        const QColor background = drawn.pixelColor(0, 0);
        QImage expected(drawn.size(), QImage::Format_RGB32);
        expected.fill(background);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(25, 0, 350, 350), QImage(resource));
        }
        QVERIFY2(meanDifference(drawn, expected) < 1.0, qPrintable(QString::number(meanDifference(drawn, expected))));
        // Moved by one pixel, the same picture is told apart.
        QVERIFY(meanDifference(drawn, expected.copy(1, 0, drawn.width(), drawn.height())) > 1.0);
        QCOMPARE(drawn.pixelColor(10, 175), background);
    }

    void decodesAgainWhenItsSizeChanges()
    {
        Picture picture(QStringLiteral(":/assets/images/due_date.png"), QSize(500, 500));
        picture.resize(100, 100);
        const QImage small = picture.grab().toImage();
        picture.resize(250, 250);
        const QImage larger = picture.grab().toImage();
        QCOMPARE(larger.size(), QSize(250, 250));
        // The larger one is drawn from pixels decoded for it, not from the small copy scaled up.
        const QImage fromSmall = small.scaled(250, 250, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(meanDifference(larger, fromSmall) > 1.0);
    }

    void animationStartsWhenFirstShown()
    {
        Picture picture(QStringLiteral(":/assets/images/payments.gif"), QSize(300, 300));
        QVERIFY(!picture.movie()); // nothing decoded for a page not yet in view
        picture.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picture));
        QVERIFY(picture.movie());
        QCOMPARE(picture.movie()->state(), QMovie::Running);
        picture.hide();
        QCOMPARE(picture.movie()->state(), QMovie::Paused);
    }
};

QTEST_MAIN(tst_picture)
#include "tst_picture.moc"
