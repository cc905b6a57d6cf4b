<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>TrayIcon</name>
    <message numerus="yes">
        <source>%n bill(s) overdue</source>
        <translation>
            <numerusform>%n bill overdue</numerusform>
            <numerusform>%n bills overdue</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bill(s) due this week</source>
        <translation>
            <numerusform>%n bill due this week</numerusform>
            <numerusform>%n bills due this week</numerusform>
        </translation>
    </message>
</context>
</TS>
