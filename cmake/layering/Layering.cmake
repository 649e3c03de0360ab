# The tree's include lines against the layering table, and the check itself on a small tree that breaks
# each rule once (twenty-eight lines, among them a program's main that includes another program, a relative include
# that reaches another program, a program's engine that includes tools/, a lower-case Qt header in plain C++, a
# suite/ engine that includes platform/gui/, and an .inl and an .hpp file that break the rules) beside lines that
# keep to it (the tests of a program's assembly starting another program, a test using the sample data writer
# among them).
add_test(NAME layering
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayering.cmake)
add_test(NAME layering_check_finds_breaks
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_CURRENT_LIST_DIR}/fixture
                 -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayering.cmake)
set_tests_properties(layering_check_finds_breaks PROPERTIES
  PASS_REGULAR_EXPRESSION
    "folvane/app/main.cpp: lumetra/app/LumetraProgram.h: no program includes another program.*28 include lines break the layering"
  FAIL_REGULAR_EXPRESSION
    "layering: (lumetra/|platform/gui/Widget.h: [^c]|platform/db/Query.h: platform/base|tools/sampledata/SampleData.h: carnelio|tools/unpack/Restorer.h: platform|folvane/app/tests/|folvane/app/main.cpp: [^l]|folvane/shell/Books.h: suite/materiamedica|folvane/shell/ui/FolvaneFrame.h: [^l]|bundora/shell/ui/BundoraFrame.h: [^c]|bundora/shell/tests/PackTest.cpp: bundora|suite/repertory/ui/View.h: [^l]|suite/cases/Case.h: suite/repertory|suite/cases/tests/AnyTest.cpp: [^b])")
