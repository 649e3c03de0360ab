#!/bin/sh
# planted-faults.sh [sample] [full]: plants each known fault, one at a time, in a scratch copy of the committed
# tree, runs the explorer that must catch it, and prints "caught" or "not caught": with the seeded sample every
# test run takes (the Debug build with sanitizers, as `make test`), and with the full enumeration (the optimised
# build, as `make explore`; once a share has failed, the shares not yet started are left out: one failing road is
# the verdict). Run by hand, not by CI; both modes by default.
#   SCRATCH=DIR  where the copy and its builds go (default: build/planted-faults; kept between runs, so that a
#                second run only rebuilds what a fault touches)
#   JOBS=N       build jobs and explorer shares at a time (default 3)
#   FAULTS="a c" the faults to plant (default: all)
#   SEEDS="1 2"  the sample runs once with each of these seeds, side by side (default: the test run's seed;
#                "run" names it)
set -eu
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
scratch=${SCRATCH:-$repo/build/planted-faults}
jobs=${JOBS:-3}
modes=${*:-sample full}
tree=$scratch/tree

# name @ file @ sed script @ test program @ its explorer's test
faults='a: the case store saves an earlier visit as today'"'"'s@suite/cases/CaseStore.cpp@s/RsyBlockHeader{0, rc.HeldVisit()}/RsyBlockHeader{0, rc.today}/@lumetra_hosts_case_tests@CaseSessionExplorer.*
b: the compare-on-save check always answers "unchanged"@platform/base/EditBase.h@s/if (!m_known || now == m_read) return;/if (true || now == m_read) return;/@carnelio_two_windows_explorer@TwoWindowsExplorer.*
c: a patient packed again keeps his earlier files@suite/patients/CasePackage.cpp@/ deleted since go\.$/{n;d;}@bundora_package_explorer@PackageExplorer.*
c2: another window'"'"'s package is replaced without asking@suite/patients/ui/CSelectPatientDlg.cpp@s/if (!there.Known() || (packageOpen_ \&\& there == lastBuilt_)) return true;/if (true || !there.Known()) return true;/@bundora_package_explorer@PackageExplorer.*
w1: a deleted patient'"'"'s recorded case stays@suite/records/RecordDeletion.cpp@/Unable to delete recorded symptoms file/d@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w2: a deleted physician'"'"'s resume stays@suite/records/RecordDeletion.cpp@s/+ ".res"), kFileFailure});/+ ".res"), kFileFailure}); files.pop_back();/@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w3: a new password is added beside the old one@suite/patients/PhysicianPassword.cpp@s/if (set.SetStored(iddr, stored) > 0)/if (false \&\& set.SetStored(iddr, stored) > 0)/@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w4: a visit'"'"'s Modify swaps potency and repetition@suite/patients/CFollowRec.cpp@/= ?8 WHERE/{s/= ?7,/= ?9,/;s/= ?8 WHERE/= ?7 WHERE/;s/= ?9,/= ?8,/}@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w5: More Info'"'"'s save does not compare with what it read@carnelio/shell/ui/CMoreInfoDlg.cpp@s/m_read.Check(rows.ReadDetails/if (false) m_read.Check(rows.ReadDetails/@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w6: the diagnosis saves its first of three only@carnelio/clinical/ui/CDiagnosisDlg.cpp@/VisitDiagnoses CDiagnosisDlg::Edits() const/,/^}/s/i < 3; ++i/i < 1; ++i/@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w7: media Del removes a file another patient lists@carnelio/shell/ui/CMediaFilesDlg.cpp@s/ || !OtherOwner(kind, name).empty() || / || /@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w8: a backup leaves out the patient'"'"'s reports, so a restore keeps today'"'"'s@suite/records/BackupFiles.cpp@/names.push_back(ReportFileName(rptId));/d@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w9: a deleted condition'"'"'s instruction sheet stays@carnelio/clinical/InstructionStore.cpp@s/if (!stillNamed \&\& IsInstructionFileName/if (stillNamed \&\& IsInstructionFileName/@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w10: Lumetra'"'"'s Record writes back the visit a restore took from the recorded case@suite/cases/CaseStore.cpp@s/if (!held.found \&\& HeldBlockWasInFile(rc)/if (false \&\& HeldBlockWasInFile(rc)/@carnelio_two_windows_explorer@TwoWindowsExplorer.*
d: a symptom deleted from the case never reaches its file@suite/repertorisation/SymptomDeletion.cpp@/^  rc.todayChanged = true;$/d@lumetra_hosts_case_tests@CaseSessionExplorer.*
e: Delete Symptom takes the row'"'"'s working position for its place in the case@suite/repertorisation/ui/RepTableCommands.cpp@s/DeleteRecordedSymptom(rc, c.lists, CasePositionOf(rc, keep.get()))/DeleteRecordedSymptom(rc, c.lists, selected)/@lumetra_hosts_case_tests@CaseSessionExplorer.*
f: Save As in Previous Recorded Symptoms lists the case, not the visit listed@suite/patients/ui/CPrevRecordedSymptomsDlg.cpp@s/SymptomListText(listed, {headingName_/SymptomListText(context_.session.Case(), {headingName_/@lumetra_hosts_case_tests@CaseSessionExplorer.*
g: a press with follow-ups leaves out the first@suite/patients/ui/CSelectFollowupDlg.cpp@s/for (int i = 0; i < list_->topLevelItemCount(); ++i) {/for (int i = 1; i < list_->topLevelItemCount(); ++i) {/@bundora_package_explorer@PackageExplorer.*
h: an extraction leaves the earlier package'"'"'s files@tools/sfx/SfxExtractor.cpp@s/update.Commit(earlier);/update.Commit({});/@bundora_package_explorer@PackageExplorer.*
i: Bundora'"'"'s Save As writes over a file of its package@bundora/shell/BundoraPackage.cpp@s/const std::string name = target.filename().string();/const std::string name = target.string();/@bundora_package_explorer@PackageExplorer.*
j: No to "pack more?" keeps the package open@suite/patients/ui/CSelectPatientDlg.cpp@/MorePatientsQuestion(), /s/!= PromptAnswer::Yes)/== PromptAnswer::Cancel)/@bundora_package_explorer@PackageExplorer.*
k: a new table keeps the weights and picks of the table before@suite/repertorisation/RepEngine.cpp@/Nothing of a table closed before applies/{n;d;}@lumetra_hosts_case_tests@CaseSessionExplorer.*
pk1: a package build writes into whatever is at its destination'"'"'s name by then@suite/patients/CasePackage.cpp@s/held.Path() \/ kPack/destination \/ kPack/@bundora_package_explorer@PackageExplorer.*
w170-1: the patient form takes its base from a save whose commit failed@carnelio/shell/ui/CEditCtrlView.cpp@s/if (outcome == platform::SaveOutcome::Saved) m_read.Take(std::move(written));/if (written) m_read.Take(std::move(written));/@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w170-2: media Del stores the list without a file it could not remove@carnelio/shell/ui/CMediaFilesDlg.cpp@s/return !notRemoved;/return true;/@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w170-3: the patient form'"'"'s failed save leaves the status bar saying it was saved@carnelio/shell/ui/CEditCtrlView.cpp@/^void CEditCtrlView::SayNotSaved() {$/{n;d;}@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w171-1: a physician hold checks his number only, not his row'"'"'s stamp@suite/patients/PatientHold.cpp@s/if (!PhysicianIs(db, hold.iddr, hold.stamp)) throw PhysicianGone(message);/if (!PhysicianIs(db, hold.iddr, std::nullopt)) throw PhysicianGone(message);/@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w171-2: the start'"'"'s recovery of a physician'"'"'s deletion asks for his number only@suite/records/RecordDeletion.cpp@s/return !PhysicianIs(db, physician->iddr, physician->stamp);/return !PhysicianIs(db, physician->iddr, std::nullopt);/@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w171-3: a backup does not finish a command broken off first@suite/records/PatientBackup.cpp@/^int TakeBackup(/,/^}/s/^  FinishBrokenCommandsFirst(live, dataRoot, toldFirst);/  if (false) FinishBrokenCommandsFirst(live, dataRoot, toldFirst);/@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w171-4: a backup leaves out the files a command broken off set aside, and says it is done@suite/records/PatientBackup.cpp@/^int TakeBackup(/,/^}/{s/^  FinishBrokenCommandsFirst(live, dataRoot, toldFirst);/  if (false) FinishBrokenCommandsFirst(live, dataRoot, toldFirst);/;/if (AnyFilesSetAside(live)) throw/d}@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w172-1: a media Add copies under the final name first, so a kill leaves a partial file there@suite/records/MediaLists.cpp@s|platform::CopyToNewFile(source, copy, 0600);|platform::CopyToNewFile(source, copy.parent_path().parent_path() / source.filename(), 0600); std::filesystem::rename(copy.parent_path().parent_path() / source.filename(), copy);|@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w172-2: media Del asks only the other patients, not the patient'"'"'s own other lists@carnelio/shell/ui/CMediaFilesDlg.cpp@s/|| !OtherOwner(kind, name).empty() ||/|| std::ranges::any_of(MediaHoldersOf(m_db, name), [\&](const MediaHolder\& h) { return h.regNo != m_regNo; }) ||/@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w172-3: a restore does not ask who holds a name it gives back@suite/records/PatientBackup.cpp@s/for (const MediaHolder\& h : MediaHoldersOf(live, name))/for (const MediaHolder\& h : std::vector<MediaHolder>{})/@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w172-4: a restore'"'"'s safety copy holds every patient@suite/records/PatientBackup.cpp@/ReduceCopy(safetyDatabase, replaced, false);/d@carnelio_two_windows_explorer@TwoWindowsExplorer.*
w172-5: a start leaves what a killed media Add left@suite/records/MediaLists.cpp@/for (const std::filesystem::path\& file : left) std::filesystem::remove(file, ec);/d@carnelio_two_windows_explorer@TwoWindowsExplorer.*
a169-1: a reading'"'"'s table closes although its step back could not be saved@suite/repertorisation/ui/RepView.cpp@s/if (!m_session.ReturnToCurrentVisit() \&\& m_session.HoldsReading()) {/if (!m_session.ReturnToCurrentVisit() \&\& false) {/@lumetra_hosts_case_tests@CaseSessionExplorer.*
a169-2: Yes to save today'"'"'s symptoms whose save fails goes on and drops them@lumetra/shell/ui/PatientCommands.cpp@/^        !session.SaveCase())$/{n;s/return;/{}/}@lumetra_hosts_case_tests@CaseSessionExplorer.*
a169-3: a patient deleted after Sym_Rec leaves the earlier visit'"'"'s symptoms in the speed case@suite/cases/CaseSession.cpp@s/const bool dropsEarlierVisit = !m_case.HoldsToday();/const bool dropsEarlierVisit = HoldsReading();/@lumetra_hosts_case_tests@CaseSessionExplorer.*
a169-4: a damaged case file is written anew without a word@suite/cases/CaseStore.cpp@/if (result.damage) hooks.prompt(\*result.damage);/d@lumetra_hosts_case_tests@CaseSessionExplorer.*
a169-5: the table'"'"'s Combine and Cross marks stay with their rows as the symptoms move@suite/repertorisation/RepWorkingSet.cpp@s/if (auto m = lists_.symptomMarks.find(p);/if (auto m = lists_.symptomMarks.find(q);/@lumetra_hosts_case_tests@CaseSessionExplorer.*
pk2: a print to a file writes over a file the programs read@platform/gui/PrintDialogRunner.cpp@s/return !toFile || !RefusedAsOwnFile(PathFromQString(printer.outputFileName()));/return true;/@bundora_package_explorer@PackageExplorer.*
pk3: a package build puts its restorer into whatever is at its destination'"'"'s name by then@suite/patients/CasePackage.cpp@s/held.Path() \/ kPackRestorerName/destination \/ kPackRestorerName/@bundora_package_explorer@PackageExplorer.*
p177-1: media Del removes the name now at the row'"'"'s place on the stored list, not the name it showed@carnelio/shell/ui/CMediaFilesDlg.cpp@s/if (!RemoveMediaName(names, name)) return false;/{ std::vector<std::string> all = SplitMediaList(names); const int at = list.currentIndex(); if (at >= int(all.size())) return false; all.erase(all.begin() + at); names = JoinMediaList(all); }/@carnelio_two_windows_explorer@TwoWindowsExplorer.*
p177-2: media Add of a name whose file is gone lists the name a second time@suite/records/MediaLists.cpp@/!= names.end()) return MediaAdd::Listed;/d@carnelio_two_windows_explorer@TwoWindowsExplorer.*
p177-3: media Add and Del write the list their dialog shows, dropping another window'"'"'s change since@carnelio/shell/ui/CMediaFilesDlg.cpp@s/list = \*ListField(stored, kind);/list = ListText(kind);/@carnelio_two_windows_explorer@TwoWindowsExplorer.*
p177-4: a press into a folder of the user'"'"'s own ends without a word when its follow-ups are chosen@suite/patients/ui/CSelectPatientDlg.cpp@s/!RunSelectFollowups(context_.db, regno, package, context_.showHelp, this))/true)/@bundora_package_explorer@PackageExplorer.*'
a178-1: Exit goes on after a save that failed, and the symptoms are lost@suite/cases/CasePrompts.cpp@/kEndAndLoseSymptoms, {}, PromptButtons::YesNo/{n;s/return false;/return true;/}@lumetra_hosts_case_tests@CaseSessionExplorer.*
a178-2: an end signal keeps nothing of a change it could not save@suite/cases/CasePrompts.cpp@s/if (rc.HasCaseFile() \&\& hooks.keepUnsaved \&\& !hooks.keepUnsaved() \&\& hooks.prompt)/if (false)/@lumetra_hosts_case_tests@CaseSessionExplorer.*
a178-3: a save of an earlier visit that meets the file damaged does not write today back@suite/cases/CaseStore.cpp@s/WithTodayWrittenBack(rc, WholeRsyFile(old))/WholeRsyFile(old)/@lumetra_hosts_case_tests@CaseSessionExplorer.*
a178-4: a record lost to a damaged file is taken for a deletion made elsewhere@suite/cases/CaseStore.cpp@s/if (HasText(block.symptoms, text) || !IsMarked(block.deletionMarks, text)) continue;/if (HasText(block.symptoms, text)) continue;/@lumetra_hosts_case_tests@CaseSessionExplorer.*'

echo "planted faults on $(git -C "$repo" rev-parse --short HEAD), in $tree; load average $(cut -d' ' -f1-3 /proc/loadavg)"
rm -rf "$tree.new"
mkdir -p "$tree.new"
git -C "$repo" archive HEAD | tar -x -C "$tree.new"
# The copy replaces the last one file by file, so that unchanged files keep their times and are not rebuilt.
if [ -d "$tree" ]; then
  (cd "$tree.new" && find . -type f) | while read -r f; do
    cmp -s "$tree.new/$f" "$tree/$f" 2>/dev/null || { mkdir -p "$(dirname "$tree/$f")"; cp -p "$tree.new/$f" "$tree/$f"; }
  done
  rm -rf "$tree.new"
else
  mv "$tree.new" "$tree"
fi

configure() {
  case $1 in
    sample) [ -f "$tree/build/test/build.ninja" ] ||
      cmake -S "$tree" -B "$tree/build/test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMETRA_SANITIZE=ON >/dev/null ;;
    full) [ -f "$tree/build/explore/build.ninja" ] ||
      cmake -S "$tree" -B "$tree/build/explore" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMETRA_BENCH=OFF >/dev/null ;;
  esac
}

# Builds one explorer for one mode; its output goes to $log.
build() {
  case $1 in
    sample) cmake --build "$tree/build/test" -j "$jobs" --target "$2" >"$3" 2>&1 ;;
    full) cmake --build "$tree/build/explore" -j "$jobs" --target "$2" >"$3" 2>&1 ;;
  esac
}

# Runs one explorer in one mode on the tree as it is, the sample with a seed ("run": the test run's); its output
# goes to $log.
explore() {
  mode=$1 program=$2 filter=$3 log=$4 seed=$5
  case $mode in
    sample)
      if [ "$seed" != run ]; then set -- LUMETRA_EXPLORE_SEED="$seed"; else set --; fi
      env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 LUMETRA_SOURCE_DIR="$tree" "$@" \
        LUMETRA_BUILD_DIR="$tree/build/test" sh "$tree/cmake/run-isolated.sh" \
        "$tree/build/test/test-home/$program-$seed" "$tree/build/test/bin/$program" --gtest_filter="$filter" >"$log" 2>&1 ;;
    full) EXPLORE_FIRST_FAILURE=1 sh "$tree/tools/explore/run-shards.sh" "$tree/build/explore" "$jobs" "$program:$filter" \
            >"$log" 2>&1 ;;
  esac
}

echo "$faults" | while IFS='@' read -r name file script program filter; do
  case " ${FAULTS:-${name%%:*}} " in *" ${name%%:*} "*) ;; *) continue ;; esac
  original=$scratch/original
  cp -p "$tree/$file" "$original"
  sed -i "$script" "$tree/$file"
  if cmp -s "$tree/$file" "$original"; then
    echo "($name): the fault no longer applies to $file"
    continue
  fi
  for mode in $modes; do
    configure "$mode"
    start=$(date +%s)
    if ! build "$mode" "$program" "$scratch/fault-${name%%:*}-$mode-build.log"; then
      echo "($name) $mode: did not build (see $scratch/fault-${name%%:*}-$mode-build.log)"
      continue
    fi
    built=$(($(date +%s) - start))
    # The sample's seeds side by side, each in a home folder of its own.
    seeds=run
    [ "$mode" = sample ] && seeds=${SEEDS:-run}
    for seed in $seeds; do
      log=$scratch/fault-${name%%:*}-$mode-$seed.log
      (
        began=$(date +%s)
        status=0
        explore "$mode" "$program" "$filter" "$log" "$seed" </dev/null || status=$?
        echo "$status $(($(date +%s) - began))" >"$log.status"
      ) &
    done
    wait
    for seed in $seeds; do
      log=$scratch/fault-${name%%:*}-$mode-$seed.log
      read -r status took <"$log.status"
      if [ "$status" != 0 ] && grep -q 'sequence: ' "$log"; then
        verdict="caught ($(grep -m1 'sequence: ' "$log" | sed 's/^ *//'))"
      elif [ "$status" != 0 ]; then
        verdict="failed without naming a road (see $log)"
      else
        verdict="not caught"
      fi
      label=$mode
      [ "$seed" != run ] && label="$mode (seed $seed)"
      echo "($name) $label: $verdict in ${took} s (built in ${built} s)"
    done
  done
  cp -p "$original" "$tree/$file"
  touch "$tree/$file"  # rebuilt as it is for the next fault
done
