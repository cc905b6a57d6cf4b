# Precompiled Qt headers: the Qt headers most sources include are parsed once per build, not once per
# source. A target joins one of three groups with orvo_precompile_qt(<group> <targets>...):
#   CORE     Qt Core only (the layers without widgets, the sandbox, the helpers of the tests)
#   WIDGETS  Qt Core, Gui and Widgets (the layers with widgets)
#   TEST     WIDGETS and Qt Test (the test programs, which also link Qt Network)
# Each group compiles its header once for the libraries and once for the programs (GCC refuses a
# precompiled header made with -fPIC in a -fPIE compile), in a small donor target the others reuse.
# The test programs' header is compiled once per folder: Qt Test defines the folder of the program
# (QT_TESTCASE_BUILDDIR) and qtest.h reads it.
# A target may only join a group whose Qt modules it links itself: the precompiled header is only
# valid where the same QT_<module>_LIB macros are defined, and a source still includes what it uses.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them.

set(ORVO_PCH_CORE_HEADERS
  <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QHash> <QJsonArray>
  <QJsonDocument> <QJsonObject> <QList> <QLoggingCategory> <QObject> <QPointer>
  <QRegularExpression> <QString> <QStringList> <QTimer> <QUrl> <QVariant>)
set(ORVO_PCH_WIDGETS_HEADERS ${ORVO_PCH_CORE_HEADERS}
  <QAbstractButton> <QAccessible> <QApplication> <QBoxLayout> <QColor> <QComboBox> <QIcon> <QImage>
  <QKeyEvent> <QLabel> <QLineEdit> <QPainter> <QPixmap> <QPushButton> <QScrollArea> <QToolButton>
  <QWidget>)
set(ORVO_PCH_TEST_HEADERS ${ORVO_PCH_WIDGETS_HEADERS} <QSignalSpy> <QTest>)
set(ORVO_PCH_CORE_LIBRARIES Qt6::Core)
set(ORVO_PCH_WIDGETS_LIBRARIES Qt6::Widgets)
# qtest.h reads QT_NETWORK_LIB, so the donor defines it as every test program does.
set(ORVO_PCH_TEST_LIBRARIES Qt6::Widgets Qt6::Test Qt6::Network)
set(ORVO_PCH_DONOR_SOURCE ${CMAKE_CURRENT_LIST_DIR}/precompiled_qt.cpp)

function(orvo_precompile_qt group)
  if(NOT DEFINED ORVO_PCH_${group}_HEADERS)
    message(FATAL_ERROR "orvo_precompile_qt: unknown group '${group}' (CORE, WIDGETS or TEST)")
  endif()
  foreach(target ${ARGN})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set(donor orvotally_pch_${group}_program)
      if(group STREQUAL "TEST")
        file(RELATIVE_PATH folder ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
        string(MAKE_C_IDENTIFIER "${folder}" folder)
        set(donor ${donor}_${folder})
      endif()
    else()
      set(donor orvotally_pch_${group}_library)
    endif()
    if(NOT TARGET ${donor})
      if(type STREQUAL "EXECUTABLE")
        add_executable(${donor} ${ORVO_PCH_DONOR_SOURCE})
      else()
        add_library(${donor} OBJECT ${ORVO_PCH_DONOR_SOURCE})
      endif()
      set_target_properties(${donor} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
      target_link_libraries(${donor} PRIVATE ${ORVO_PCH_${group}_LIBRARIES})
      target_precompile_headers(${donor} PRIVATE ${ORVO_PCH_${group}_HEADERS})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${donor})
  endforeach()
endfunction()
