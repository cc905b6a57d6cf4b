#include "models/category.h"

#include "core/record_reader.h"

#include <QJsonArray>

AsyncResult<Category> Category::fromJson(const QJsonObject &json)
{
    RecordReader reader(json);
    Category record;
    record.category_name = reader.string("category_name");
    record.category_id = reader.string("category_id");
    const QJsonArray billers = reader.array("category_billers");
    if (!reader.ok())
        return AsyncResult<Category>::failed(reader.error());
    const auto read = readRecords<Billers>(billers);
    if (read.isFailed())
        return AsyncResult<Category>::failed(QStringLiteral("\"category_billers\" ") + read.error());
    record.category_billers = read.value();
    return AsyncResult<Category>::done(record);
}

QJsonObject Category::toJson() const
{
    QJsonArray billers;
    for (const Billers &biller : category_billers)
        billers.append(biller.toJson());
    return QJsonObject{{QStringLiteral("category_name"), category_name},
                       {QStringLiteral("category_id"), category_id},
                       {QStringLiteral("category_billers"), billers}};
}
