# The command line: each case runs the program and looks for what it must say.
function(bw_cli_case name expect)
  add_test(NAME cli.${name} COMMAND brightwood ${ARGN})
  set_tests_properties(cli.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expect}" LABELS cli)
endfunction()
set(data ${CMAKE_SOURCE_DIR}/data)
bw_cli_case(seconds_not_a_number "--seconds: \"abc\" is not a number of seconds" --seconds abc)
bw_cli_case(width_out_of_range "--width: \"5\" is not a width in pixels from 160 to 16384" --width 5)
bw_cli_case(seed_negative "--seed: \"-1\" is not a whole number" --seed -1)
bw_cli_case(unknown_option "not expected: --bogus" --bogus)
bw_cli_case(option_after_subcommand "scene data OK" check-data --data ${data})
bw_cli_case(option_before_subcommand "scene data OK" --data ${data} check-data)
bw_cli_case(version "^brightwood [0-9]+\\.[0-9]+\\.[0-9]+" --version)
bw_cli_case(help_lists_subcommand "check-data +check every scene file" --help)
bw_cli_case(help_lists_walkthrough "--walkthrough FILE +play a walkthrough" --help)
bw_cli_case(script_is_a_folder "--script .*: not a regular file" --script ${data})
bw_cli_case(script_is_a_device "--script /dev/zero: not a regular file" --script /dev/zero)
bw_cli_case(script_bad_line "line 2: wait 2.5s: \"2.5s\" is not a number" --data ${data} --walkthrough
            ${CMAKE_SOURCE_DIR}/tests/engine/bad_line.script)
# The headless demo tells the story of a walkthrough.
bw_cli_case(headless_demo "== 3-1.script.*objective: " --headless --data ${data})
# --walkthrough holds a file to the walkthroughs' rules before it plays a line of it.
set(rules ${CMAKE_CURRENT_BINARY_DIR}/walkthrough_rules)
file(WRITE ${rules}/empty.script "")
file(WRITE ${rules}/force_press.script "wait-for /Canvas/MainMenu/Play\nforce-press /Canvas/MainMenu/Play\n")
file(WRITE ${rules}/no_end.script "wait-for /Canvas/MainMenu/Play\npress /Canvas/MainMenu/Play\n")
bw_cli_case(walkthrough_empty "empty.script: line 1: the file holds no command" --data ${data} --walkthrough ${rules}/empty.script)
bw_cli_case(walkthrough_force_press "line 2: force-press /Canvas/MainMenu/Play: a walkthrough acts only as a player can"
            --data ${data} --walkthrough ${rules}/force_press.script)
bw_cli_case(walkthrough_never_ends "line 2: press /Canvas/MainMenu/Play: the walkthrough ends without ending a level" --data
            ${data} --walkthrough ${rules}/no_end.script)
add_test(NAME cli.objective_escaped
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:brightwood> -DDATA=${data}
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/forged_output -P ${CMAKE_CURRENT_SOURCE_DIR}/engine/forged_output.cmake)
set_tests_properties(cli.objective_escaped PROPERTIES LABELS cli)
