<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AVICreator::Impl</name>
    <message>
        <source>The picture size %1×%2 cannot be written (even sizes from 16 to 8192).</source>
        <translation>The picture size %1×%2 cannot be written (even sizes from 16 to 8192).</translation>
    </message>
    <message>
        <source>The frame rate %1 cannot be written.</source>
        <translation>The frame rate %1 cannot be written.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file name.</source>
        <translation>&quot;%1&quot; is not a file name.</translation>
    </message>
    <message>
        <source>The AVI writer is not available: %1</source>
        <translation>The AVI writer is not available: %1</translation>
    </message>
    <message>
        <source>no MJPEG encoder</source>
        <translation>no MJPEG encoder</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>Out of memory.</translation>
    </message>
    <message>
        <source>The MJPEG encoder cannot be opened: %1</source>
        <translation>The MJPEG encoder cannot be opened: %1</translation>
    </message>
    <message>
        <source>Out of memory: %1</source>
        <translation>Out of memory: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be written: %2</source>
        <translation>&quot;%1&quot; cannot be written: %2</translation>
    </message>
    <message>
        <source>A picture of the movie could not be drawn.</source>
        <translation>A picture of the movie could not be drawn.</translation>
    </message>
    <message>
        <source>A picture cannot be converted for the movie.</source>
        <translation>A picture cannot be converted for the movie.</translation>
    </message>
    <message>
        <source>A picture cannot be encoded: %1</source>
        <translation>A picture cannot be encoded: %1</translation>
    </message>
</context>
<context>
    <name>BCF</name>
    <message>
        <source>%1: viewpoints beyond %2 per topic were left out: %3</source>
        <translation>%1: viewpoints beyond %2 per topic were left out: %3</translation>
    </message>
</context>
<context>
    <name>CutPlanes</name>
    <message>
        <source>Cannot specify section cut more than six.</source>
        <translation>Cannot specify section cut more than six.</translation>
    </message>
</context>
<context>
    <name>DivideSettingPanel</name>
    <message>
        <source>干渉位置のサイズ設定</source>
        <translation>Size of the clash position</translation>
    </message>
    <message>
        <source>ＣＧで表示される干渉位置のバルーンの大きさを設定します。</source>
        <translation>Sets the size of the balloons that mark clash positions in the 3D view.</translation>
    </message>
    <message>
        <source>・楕円の横半径</source>
        <translation>- Ellipse width radius</translation>
    </message>
    <message>
        <source>・楕円の縦半径</source>
        <translation>- Ellipse height radius</translation>
    </message>
    <message>
        <source>・引出し長さ</source>
        <translation>- Leader length</translation>
    </message>
    <message>
        <source>干渉検査リストの出力位置の設定</source>
        <translation>Viewpoint for clash list output</translation>
    </message>
    <message>
        <source>干渉検査リストをＣＧムービーに出力する際の視点位置を設定します。</source>
        <translation>Sets the viewpoint used when a clash list is output as a 3D movie.</translation>
    </message>
    <message>
        <source>・干渉位置からの視点角度</source>
        <translation>- View angle from the clash position</translation>
    </message>
    <message>
        <source>（0°～180°)</source>
        <translation>(0° to 180°)</translation>
    </message>
    <message>
        <source>(0°で真上より見下げる視点になります。)</source>
        <translation>(0° looks straight down from above.)</translation>
    </message>
    <message>
        <source>・干渉位置からの視点距離</source>
        <translation>- View distance from the clash position</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>Colour</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Move</translation>
    </message>
</context>
<context>
    <name>DrawingParts</name>
    <message>
        <source>Change %1</source>
        <translation>Change %1</translation>
    </message>
</context>
<context>
    <name>DrawingRanges</name>
    <message>
        <source>平面図</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>%1 平面</source>
        <translation>%1 plan</translation>
    </message>
</context>
<context>
    <name>GradationPreviewButton</name>
    <message>
        <source>クリックで次の模様</source>
        <translation>Click for the next pattern</translation>
    </message>
</context>
<context>
    <name>MarkerSettingPanel</name>
    <message>
        <source>ピンのサイズ設定</source>
        <translation>Pin size</translation>
    </message>
    <message>
        <source>ＣＧで表示されるピンの大きさを設定します。</source>
        <translation>Sets the size of the pins shown in the 3D view.</translation>
    </message>
    <message>
        <source>・ピンの幅</source>
        <translation>- Pin width</translation>
    </message>
    <message>
        <source>・ピンの高さ</source>
        <translation>- Pin height</translation>
    </message>
    <message>
        <source>・文字サイズ</source>
        <translation>- Text size</translation>
    </message>
</context>
<context>
    <name>MarkupEditTool</name>
    <message>
        <source>Movement</source>
        <translation>Movement</translation>
    </message>
    <message>
        <source>Bring to Front</source>
        <translation>Bring to Front</translation>
    </message>
    <message>
        <source>Send to Back</source>
        <translation>Send to Back</translation>
    </message>
    <message>
        <source>Deletion</source>
        <translation>Deletion</translation>
    </message>
    <message>
        <source>Addition of drawout line</source>
        <translation>Addition of drawout line</translation>
    </message>
    <message>
        <source>Deletion of drawout line</source>
        <translation>Deletion of drawout line</translation>
    </message>
    <message>
        <source>Cancellation of the select</source>
        <translation>Cancellation of the select</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Text with drawout line</source>
        <translation>Text with drawout line</translation>
    </message>
    <message>
        <source>Dimension</source>
        <translation>Dimension</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Arrow</translation>
    </message>
    <message>
        <source>Block arrow</source>
        <translation>Block arrow</translation>
    </message>
    <message>
        <source>Oval</source>
        <translation>Oval</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Corner-round rectangle</source>
        <translation>Corner-round rectangle</translation>
    </message>
    <message>
        <source>Cloud mark</source>
        <translation>Cloud mark</translation>
    </message>
</context>
<context>
    <name>MarkupToolStrip</name>
    <message>
        <source>選択</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>引出線文字</source>
        <translation>Text with line</translation>
    </message>
    <message>
        <source>寸法</source>
        <translation>Dimension</translation>
    </message>
    <message>
        <source>線</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>矢印</source>
        <translation>Arrow</translation>
    </message>
    <message>
        <source>太矢印</source>
        <translation>Block arrow</translation>
    </message>
    <message>
        <source>楕円</source>
        <translation>Oval</translation>
    </message>
    <message>
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>角丸矩形</source>
        <translation>Rounded rectangle</translation>
    </message>
    <message>
        <source>雲マーク</source>
        <translation>Cloud mark</translation>
    </message>
    <message>
        <source>注記</source>
        <translation>Markups</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Editing of scene</source>
        <translation>Editing of scene</translation>
    </message>
    <message>
        <source>Cannot finish the editing of the scene during drawing.
 Please click a button again after drawing was finished.</source>
        <translation>Cannot finish the editing of the scene during drawing.
 Please click a button again after drawing was finished.</translation>
    </message>
</context>
<context>
    <name>ModelImport</name>
    <message>
        <source>the file is cut short (damaged or incompletely copied)</source>
        <translation>the file is cut short (damaged or incompletely copied)</translation>
    </message>
    <message>
        <source>the file holds only zero bytes where a model starts (not a model, or a damaged copy)</source>
        <translation>the file holds only zero bytes where a model starts (not a model, or a damaged copy)</translation>
    </message>
</context>
<context>
    <name>MoveSettingPanel</name>
    <message>
        <source>コンソールの動作</source>
        <translation>Console</translation>
    </message>
    <message>
        <source>1クリックで移動する距離</source>
        <translation>Distance per click</translation>
    </message>
    <message>
        <source>1クリックで移動する高さ</source>
        <translation>Height per click</translation>
    </message>
    <message>
        <source>1クリックで回転する方位角</source>
        <translation>Direction angle per click</translation>
    </message>
    <message>
        <source>1クリックで回転する仰角</source>
        <translation>Elevation angle per click</translation>
    </message>
    <message>
        <source>1秒間に移動する距離</source>
        <translation>Distance per second</translation>
    </message>
    <message>
        <source>1秒間に回転する方位角</source>
        <translation>Direction angle per second</translation>
    </message>
    <message>
        <source>ムービーの動作</source>
        <translation>Movie</translation>
    </message>
    <message>
        <source>1秒間に回転する角度</source>
        <translation>Angle per second</translation>
    </message>
    <message>
        <source>スイープの動作</source>
        <translation>Sweep</translation>
    </message>
    <message>
        <source>目標との距離</source>
        <translation>Distance to the target</translation>
    </message>
    <message>
        <source>目標との角度(0ﾟ～90ﾟ)</source>
        <translation>Angle to the target (0° to 90°)</translation>
    </message>
    <message>
        <source>マウスの動作</source>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>1ホイールで移動する距離</source>
        <translation>Distance per wheel step</translation>
    </message>
    <message>
        <source>1mmで回転する角度</source>
        <translation>Angle per mm</translation>
    </message>
    <message>
        <source>現在の座標をCG上に表示する</source>
        <translation>Show the current coordinates in the view</translation>
    </message>
    <message>
        <source>描画モード</source>
        <translation>Drawing mode</translation>
    </message>
    <message>
        <source>クオリティモード</source>
        <translation>Quality mode</translation>
    </message>
    <message>
        <source>パフォーマンスモード</source>
        <translation>Performance mode</translation>
    </message>
    <message>
        <source>高速クオリティモード</source>
        <translation>Fast quality mode</translation>
    </message>
    <message>
        <source>フレームレート</source>
        <translation>Frame time</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>※</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>高速クオリティモードは、高速表示用のデータを作成し描画速度を向上します。</source>
        <translation>Fast quality mode builds data for fast display and draws faster.</translation>
    </message>
</context>
<context>
    <name>MovieExport</name>
    <message>
        <source>The movie has no pictures.</source>
        <translation>The movie has no pictures.</translation>
    </message>
    <message>
        <source>Picture %1 of the movie could not be drawn.</source>
        <translation>Picture %1 of the movie could not be drawn.</translation>
    </message>
</context>
<context>
    <name>MovieSceneDropDown</name>
    <message>
        <source>Unset</source>
        <translation>Unset</translation>
    </message>
    <message>
        <source>Same as above</source>
        <translation>Same as above</translation>
    </message>
</context>
<context>
    <name>PanelCapture</name>
    <message>
        <source>the mail handler &quot;%1&quot; is not installed</source>
        <translation>the mail handler &quot;%1&quot; is not installed</translation>
    </message>
    <message>
        <source>the mail handler &quot;%1&quot; ended with code %2</source>
        <translation>the mail handler &quot;%1&quot; ended with code %2</translation>
    </message>
    <message>
        <source>the mail handler &quot;%1&quot; could not be started: %2</source>
        <translation>the mail handler &quot;%1&quot; could not be started: %2</translation>
    </message>
</context>
<context>
    <name>PartsOutline</name>
    <message>
        <source>Building</source>
        <translation>Building</translation>
    </message>
    <message>
        <source>No system</source>
        <translation>No system</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>Floor</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SaveAVICustomSizeDialog</name>
    <message>
        <source>カスタムサイズ</source>
        <translation>Custom size</translation>
    </message>
    <message>
        <source>Ｘ</source>
        <translation>x</translation>
    </message>
</context>
<context>
    <name>SaveAVIDialogs</name>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SaveAVISettingDialog</name>
    <message>
        <source>ムービーの保存</source>
        <translation>Save movie</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>動画サイズ</source>
        <translation>Video size</translation>
    </message>
    <message>
        <source>画質</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>高</source>
        <translation>High</translation>
    </message>
</context>
<context>
    <name>SceneCommentEditDialog</name>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Add of the comment</source>
        <translation>Add of the comment</translation>
    </message>
    <message>
        <source>コメントの編集</source>
        <translation>Edit comment</translation>
    </message>
    <message>
        <source>Unset</source>
        <translation>Unset</translation>
    </message>
    <message>
        <source>コメント</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>日時</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>作成者</source>
        <translation>Creator</translation>
    </message>
    <message>
        <source>ビューポイント</source>
        <translation>Viewpoint</translation>
    </message>
    <message>
        <source>キャプチャ</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Please input comment.</source>
        <translation>Please input comment.</translation>
    </message>
</context>
<context>
    <name>SceneCommentZoomDialog</name>
    <message>
        <source>キャプチャ</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>SceneGridModel</name>
    <message>
        <source>Addition of scene</source>
        <translation>Addition of scene</translation>
    </message>
    <message>
        <source>Thumbnail</source>
        <translation>Thumbnail</translation>
    </message>
    <message>
        <source>Scene name</source>
        <translation>Scene name</translation>
    </message>
    <message>
        <source>Explanation</source>
        <translation>Explanation</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>Creator</source>
        <translation>Creator</translation>
    </message>
    <message>
        <source>Comment1</source>
        <translation>Comment1</translation>
    </message>
    <message>
        <source>Comment2</source>
        <translation>Comment2</translation>
    </message>
    <message>
        <source>Comment3</source>
        <translation>Comment3</translation>
    </message>
</context>
<context>
    <name>SceneListModel</name>
    <message>
        <source>Addition of scene</source>
        <translation>Addition of scene</translation>
    </message>
</context>
<context>
    <name>ScenesFile</name>
    <message>
        <source>Because the scene file version is different, it can not be loaded.</source>
        <translation>Because the scene file version is different, it can not be loaded.</translation>
    </message>
    <message>
        <source>Reading of the scene</source>
        <translation>Reading of the scene</translation>
    </message>
</context>
<context>
    <name>SettingWidgets</name>
    <message>
        <source>％</source>
        <translation>%</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>The settings file %1 is damaged (%2). %3 values could be read.</source>
        <translation>The settings file %1 is damaged (%2). %3 values could be read.</translation>
    </message>
    <message>
        <source>The settings file %1 has values that cannot be used.</source>
        <translation>The settings file %1 has values that cannot be used.</translation>
    </message>
    <message>
        <source>These settings are back at their defaults: %1.</source>
        <translation>These settings are back at their defaults: %1.</translation>
    </message>
    <message>
        <source>The old file was kept as %1.</source>
        <translation>The old file was kept as %1.</translation>
    </message>
</context>
<context>
    <name>ShadingControllerDialog</name>
    <message>
        <source>ＣＧコンソール</source>
        <translation>3D console</translation>
    </message>
    <message>
        <source>上を見る</source>
        <translation>Look up</translation>
    </message>
    <message>
        <source>下を見る</source>
        <translation>Look down</translation>
    </message>
    <message>
        <source>水平に戻す</source>
        <translation>Level the view</translation>
    </message>
    <message>
        <source>上昇</source>
        <translation>Rise</translation>
    </message>
    <message>
        <source>下降</source>
        <translation>Descend</translation>
    </message>
    <message>
        <source>移動量</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>高さを固定する</source>
        <translation>Lock height</translation>
    </message>
    <message>
        <source>スイープ</source>
        <translation>Sweep</translation>
    </message>
    <message>
        <source>計測</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>キャプチャ</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>ShadingIndicateSettings</name>
    <message>
        <source>標準</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>明るい</source>
        <translation>Bright</translation>
    </message>
    <message>
        <source>エッジなし</source>
        <translation>No edges</translation>
    </message>
</context>
<context>
    <name>ShadingLightSettingDialog</name>
    <message>
        <source>ライトの設定</source>
        <translation>Light settings</translation>
    </message>
    <message>
        <source>光源の位置</source>
        <translation>Light position</translation>
    </message>
    <message>
        <source>相対</source>
        <translation>Relative</translation>
    </message>
    <message>
        <source>絶対</source>
        <translation>Absolute</translation>
    </message>
    <message>
        <source>仰角</source>
        <translation>Elevation</translation>
    </message>
    <message>
        <source>方位</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>距離</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>設備、汎用</source>
        <translation>Equipment, general</translation>
    </message>
    <message>
        <source>建築</source>
        <translation>Architecture</translation>
    </message>
    <message>
        <source>環境光</source>
        <translation>Ambient</translation>
    </message>
    <message>
        <source>拡散光</source>
        <translation>Diffuse</translation>
    </message>
    <message>
        <source>鏡面光</source>
        <translation>Specular</translation>
    </message>
    <message>
        <source>鏡面光の強度</source>
        <translation>Specular sharpness</translation>
    </message>
    <message>
        <source>エッジの明るさ</source>
        <translation>Edge brightness</translation>
    </message>
    <message>
        <source>線の明るさ</source>
        <translation>Line brightness</translation>
    </message>
    <message>
        <source>線光源</source>
        <translation>Line light</translation>
    </message>
    <message>
        <source>点光源</source>
        <translation>Point light</translation>
    </message>
    <message>
        <source>半透明の設定</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>被覆</source>
        <translation>Coating</translation>
    </message>
    <message>
        <source>保温</source>
        <translation>Insulation</translation>
    </message>
    <message>
        <source>穴距離</source>
        <translation>Hole distance</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>ShadingMarkupContextForm</name>
    <message>
        <source>注記</source>
        <translation>Markups</translation>
    </message>
    <message>
        <source>確定 (Enter)</source>
        <translation>Confirm (Enter)</translation>
    </message>
    <message>
        <source>戻る (BackSpace)</source>
        <translation>Back (BackSpace)</translation>
    </message>
    <message>
        <source>キャンセル (ESC)</source>
        <translation>Cancel (ESC)</translation>
    </message>
</context>
<context>
    <name>ShadingMoviePanel</name>
    <message>
        <source>Unset</source>
        <translation>Unset</translation>
    </message>
    <message>
        <source>Same as above</source>
        <translation>Same as above</translation>
    </message>
    <message>
        <source>フレーム</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>方位角</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>仰角</source>
        <translation>Elevation</translation>
    </message>
    <message>
        <source>表示状態(シーン)</source>
        <translation>Display state (scene)</translation>
    </message>
    <message>
        <source>フレーム速度</source>
        <translation>Frame speed</translation>
    </message>
    <message>
        <source>Preservation of the movie</source>
        <translation>Preservation of the movie</translation>
    </message>
    <message>
        <source>Be outputting it to AVI file...</source>
        <translation>Be outputting it to AVI file...</translation>
    </message>
    <message>
        <source>再生</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>再生速度</source>
        <translation>Playback speed</translation>
    </message>
    <message>
        <source>標準の速度に戻す</source>
        <translation>Back to normal speed</translation>
    </message>
    <message>
        <source>繰り返し再生</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>次のタブを再生</source>
        <translation>Play the next tab</translation>
    </message>
    <message>
        <source>ムービーの保存</source>
        <translation>Save movie</translation>
    </message>
    <message>
        <source>タブの追加</source>
        <translation>Add tab</translation>
    </message>
    <message>
        <source>タブの削除</source>
        <translation>Delete tab</translation>
    </message>
    <message>
        <source>タブ名の変更</source>
        <translation>Rename tab</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>上書き</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>シーンから作成</source>
        <translation>Create from scenes</translation>
    </message>
    <message>
        <source>すべてのシーンの視点を順に巡るムービーを新しいタブに作ります</source>
        <translation>Makes a movie in a new tab that visits the viewpoints of all scenes in turn</translation>
    </message>
    <message>
        <source>タブ名</source>
        <translation>Tab name</translation>
    </message>
    <message>
        <source>AVI file (*.avi)</source>
        <translation>AVI file (*.avi)</translation>
    </message>
    <message>
        <source>Error occurred by the making of file.</source>
        <translation>Error occurred by the making of file.</translation>
    </message>
    <message>
        <source>Add a movie tab first.</source>
        <translation>Add a movie tab first.</translation>
    </message>
    <message>
        <source>No drawing is shown.</source>
        <translation>No drawing is shown.</translation>
    </message>
    <message>
        <source>上へ</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下へ</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>The drawing has no scenes.</source>
        <translation>The drawing has no scenes.</translation>
    </message>
    <message>
        <source>タブのスクロール</source>
        <translation>Scroll the tabs</translation>
    </message>
    <message>
        <source>Greyed out while every tab is shown.</source>
        <translation>Greyed out while every tab is shown.</translation>
    </message>
    <message>
        <source>The movie has no frames: add frames first.</source>
        <translation>The movie has no frames: add frames first.</translation>
    </message>
</context>
<context>
    <name>ShadingPanel</name>
    <message>
        <source>Capture</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Failed in making of image.</source>
        <translation>Failed in making of image.</translation>
    </message>
    <message>
        <source>Cannot make image of %1 dpi with current window size. Lower to %2 dpi, and make.</source>
        <translation>Cannot make image of %1 dpi with current window size. Lower to %2 dpi, and make.</translation>
    </message>
    <message>
        <source>Failed in save of picture file.</source>
        <translation>Failed in save of picture file.</translation>
    </message>
    <message>
        <source>Capture of CG</source>
        <translation>Capture of CG</translation>
    </message>
    <message>
        <source>Failed in sending of picture by mail.</source>
        <translation>Failed in sending of picture by mail.</translation>
    </message>
</context>
<context>
    <name>ShadingPanelContextMenu</name>
    <message>
        <source>確定 (Enter)</source>
        <translation>Confirm (Enter)</translation>
    </message>
    <message>
        <source>移動</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>プロパティ</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Turn round of object includes</source>
        <translation>Turn round of object includes</translation>
    </message>
    <message>
        <source>見上げ</source>
        <translation>Look up</translation>
    </message>
    <message>
        <source>カット</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>図面</source>
        <translation>Drawings</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>ハイパーリンク</source>
        <translation>Hyperlinks</translation>
    </message>
    <message>
        <source>移動ピッチ</source>
        <translation>Move step</translation>
    </message>
    <message>
        <source>戻る (BackSpace)</source>
        <translation>Back (BackSpace)</translation>
    </message>
    <message>
        <source>キャンセル (ESC)</source>
        <translation>Cancel (Esc)</translation>
    </message>
    <message>
        <source>２点目で正確な距離を測定する</source>
        <translation>Measure the exact distance at the second point</translation>
    </message>
    <message>
        <source>建築をカット</source>
        <translation>Cut architecture</translation>
    </message>
    <message>
        <source>すべてカット</source>
        <translation>Cut all</translation>
    </message>
    <message>
        <source>カットするレイヤーを指定</source>
        <translation>Choose layers to cut</translation>
    </message>
    <message>
        <source>すべて削除</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>（ 表示されているビューがありません ）</source>
        <translation>( No view is shown )</translation>
    </message>
    <message>
        <source>レイヤーのＣＧ色</source>
        <translation>Layer 3D colour</translation>
    </message>
    <message>
        <source>要素のＣＧ色</source>
        <translation>Element 3D colour</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>パス</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>（ 設定されているハイパーリンクがありません ）</source>
        <translation>( No hyperlinks are set )</translation>
    </message>
    <message>
        <source>ハイパーリンクの設定</source>
        <translation>Hyperlink settings</translation>
    </message>
    <message>
        <source>Layer color</source>
        <translation>Layer color</translation>
    </message>
    <message>
        <source>Layer CG color</source>
        <translation>Layer CG color</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>Nothing to undo</translation>
    </message>
    <message>
        <source>Nothing to redo</source>
        <translation>Nothing to redo</translation>
    </message>
    <message>
        <source>This element cannot be moved.</source>
        <translation>This element cannot be moved.</translation>
    </message>
    <message>
        <source>Right-click an element to turn the view round it.</source>
        <translation>Right-click an element to turn the view round it.</translation>
    </message>
</context>
<context>
    <name>ShadingPanelCutPlaneContextMenu</name>
    <message>
        <source>カットするレイヤー</source>
        <translation>Layers to cut</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>すべて削除</source>
        <translation>Delete all</translation>
    </message>
</context>
<context>
    <name>ShadingSceneAddTabDialog</name>
    <message>
        <source>タブの追加</source>
        <translation>Add tab</translation>
    </message>
    <message>
        <source>タブ名</source>
        <translation>Tab name</translation>
    </message>
    <message>
        <source>Please input tab name.</source>
        <translation>Please input tab name.</translation>
    </message>
    <message>
        <source>The same name already exists.</source>
        <translation>The same name already exists.</translation>
    </message>
</context>
<context>
    <name>ShadingSceneCommentDialog</name>
    <message>
        <source>拡大</source>
        <translation>Enlarge</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>コメント</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>日時</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <source>ビューポイント</source>
        <translation>Viewpoint</translation>
    </message>
    <message>
        <source>BCF情報(コメント)</source>
        <translation>BCF information (comment)</translation>
    </message>
    <message>
        <source>作成者</source>
        <translation>Creator</translation>
    </message>
    <message>
        <source>GUID</source>
        <translation>GUID</translation>
    </message>
    <message>
        <source>Comment &quot;%1&quot;</source>
        <translation>Comment &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>ShadingSceneFilterDropDown</name>
    <message>
        <source>ステータス</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>タイプ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>すべて選択</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>すべて解除</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Empty</translation>
    </message>
</context>
<context>
    <name>ShadingSceneListDetailDropDown</name>
    <message>
        <source>表示内容</source>
        <translation>Contents shown</translation>
    </message>
</context>
<context>
    <name>ShadingSceneMoveTabDialog</name>
    <message>
        <source>タブの移動</source>
        <translation>Move to tab</translation>
    </message>
    <message>
        <source>移動先を選択してください</source>
        <translation>Choose the tab to move to</translation>
    </message>
    <message>
        <source>タブ名</source>
        <translation>Tab name</translation>
    </message>
</context>
<context>
    <name>ShadingScenePanel</name>
    <message>
        <source> PNGファイル(*.png)</source>
        <translation> PNG files (*.png)</translation>
    </message>
    <message>
        <source>シーン一覧</source>
        <translation>Scene list</translation>
    </message>
    <message>
        <source>絞り込み</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>表示内容</source>
        <translation>Contents shown</translation>
    </message>
    <message>
        <source>コメントパネル</source>
        <translation>Comment panel</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>表示方法</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>サムネイル</source>
        <translation>Thumbnails</translation>
    </message>
    <message>
        <source>リスト</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Delete {0}pcs scenes.
Text and line written in disappear when scene is deleted
 Are you sure ?</source>
        <translation>Delete {0}pcs scenes.
Text and line written in disappear when scene is deleted
 Are you sure ?</translation>
    </message>
    <message>
        <source>Deletion of scene</source>
        <translation>Deletion of scene</translation>
    </message>
    <message>
        <source>Cannot update a thumbnail during drawing.
 Please go again after drawing was finished.</source>
        <translation>Cannot update a thumbnail during drawing.
 Please go again after drawing was finished.</translation>
    </message>
    <message>
        <source>サムネイルの更新</source>
        <translation>Update thumbnail</translation>
    </message>
    <message>
        <source>Update of thumbnail</source>
        <translation>Update of thumbnail</translation>
    </message>
    <message>
        <source>There is a scene with the same GUID. Change GUID and move?</source>
        <translation>There is a scene with the same GUID. Change GUID and move?</translation>
    </message>
    <message>
        <source>Movement of tab</source>
        <translation>Movement of tab</translation>
    </message>
    <message>
        <source>Addition of tab</source>
        <translation>Addition of tab</translation>
    </message>
    <message>
        <source>Change of tab name</source>
        <translation>Change of tab name</translation>
    </message>
    <message>
        <source>Do delete tab?
The scene where it is enrolled in a tab is deleted when you delete it.</source>
        <translation>Do delete tab?
The scene where it is enrolled in a tab is deleted when you delete it.</translation>
    </message>
    <message>
        <source>Delete of tab</source>
        <translation>Delete of tab</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>対象要素の強調表示</source>
        <translation>Highlight target elements</translation>
    </message>
    <message>
        <source>対象要素のみを表示</source>
        <translation>Show target elements only</translation>
    </message>
    <message>
        <source>タブの移動</source>
        <translation>Move to tab</translation>
    </message>
    <message>
        <source>シーンのレイヤー編集</source>
        <translation>Edit scene layers</translation>
    </message>
    <message>
        <source>部材HP用画像の出力(%1×%2)</source>
        <translation>Parts web picture (%1×%2)</translation>
    </message>
    <message>
        <source>新しいタブの追加</source>
        <translation>Add new tab</translation>
    </message>
    <message>
        <source>タブ名の変更</source>
        <translation>Rename tab</translation>
    </message>
    <message>
        <source>タブの削除</source>
        <translation>Delete tab</translation>
    </message>
    <message>
        <source>一つ前に移動</source>
        <translation>Move before</translation>
    </message>
    <message>
        <source>一つ後に移動</source>
        <translation>Move after</translation>
    </message>
    <message>
        <source>Failed in save of picture file.</source>
        <translation>Failed in save of picture file.</translation>
    </message>
</context>
<context>
    <name>ShadingSettingPanel</name>
    <message>
        <source>シェーディング対象データ</source>
        <translation>Data to shade</translation>
    </message>
    <message>
        <source>基準縮尺</source>
        <translation>Reference scale</translation>
    </message>
    <message>
        <source>線、円、円弧、楕円、楕円弧、正多角形、ポリライン</source>
        <translation>Lines, circles, arcs, ellipses, elliptic arcs, regular polygons, polylines</translation>
    </message>
    <message>
        <source>文字（通常）</source>
        <translation>Text (normal)</translation>
    </message>
    <message>
        <source>文字（常に画面方向に向く）</source>
        <translation>Text (always facing the screen)</translation>
    </message>
    <message>
        <source>寸法線</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>点</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>画像</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>通り芯</source>
        <translation>Grid lines</translation>
    </message>
    <message>
        <source>インサート・アンカーボルト(円柱表現)</source>
        <translation>Inserts, anchor bolts (as cylinders)</translation>
    </message>
    <message>
        <source>スリーブの貫通表現</source>
        <translation>Sleeve openings</translation>
    </message>
    <message>
        <source>曲面部分の分割精度</source>
        <translation>Curved surface division</translation>
    </message>
    <message>
        <source>粗い</source>
        <translation>Coarse</translation>
    </message>
    <message>
        <source>やや粗い</source>
        <translation>Rather coarse</translation>
    </message>
    <message>
        <source>普通</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>やや綺麗</source>
        <translation>Rather fine</translation>
    </message>
    <message>
        <source>綺麗</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>(小)</source>
        <translation>(small)</translation>
    </message>
    <message>
        <source>(中)</source>
        <translation>(medium)</translation>
    </message>
    <message>
        <source>(大)</source>
        <translation>(large)</translation>
    </message>
    <message>
        <source>直径</source>
        <translation>Diameter</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>バージョン</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>次回の起動から有効になります。</source>
        <translation>Applies from the next start.</translation>
    </message>
</context>
<context>
    <name>Tarnic::Drawing</name>
    <message>
        <source>it is not an IFC file (no ISO-10303-21 header).</source>
        <translation>it is not an IFC file (no ISO-10303-21 header).</translation>
    </message>
    <message>
        <source>the file is cut short (damaged or incompletely copied): it has no data section.</source>
        <translation>the file is cut short (damaged or incompletely copied): it has no data section.</translation>
    </message>
    <message>
        <source>the file is cut short (damaged or incompletely copied).</source>
        <translation>the file is cut short (damaged or incompletely copied).</translation>
    </message>
    <message>
        <source>Cannot read the model &quot;%1&quot;: %2</source>
        <translation>Cannot read the model &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the file does not exist.</source>
        <translation>the file does not exist.</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; is cut short (damaged or incompletely copied): what it holds up to its last complete record is shown.</source>
        <translation>The model &quot;%1&quot; is cut short (damaged or incompletely copied): what it holds up to its last complete record is shown.</translation>
    </message>
    <message>
        <source>the file could not be parsed.</source>
        <translation>the file could not be parsed.</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot;: %2%3</source>
        <translation>The model &quot;%1&quot;: %2%3</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot;: %2 more records could not be read.</source>
        <translation>The model &quot;%1&quot;: %2 more records could not be read.</translation>
    </message>
    <message>
        <source>the file is cut short (damaged or incompletely copied) and holds no IFC entities up to where it ends.</source>
        <translation>the file is cut short (damaged or incompletely copied) and holds no IFC entities up to where it ends.</translation>
    </message>
    <message>
        <source>the file holds no IFC entities.</source>
        <translation>the file holds no IFC entities.</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>its representation gives no faces</source>
        <translation>its representation gives no faces</translation>
    </message>
    <message>
        <source>was meshed with errors</source>
        <translation>was meshed with errors</translation>
    </message>
    <message>
        <source>has no geometry of its own and is shown as its bounding box</source>
        <translation>has no geometry of its own and is shown as its bounding box</translation>
    </message>
    <message>
        <source>has no geometry</source>
        <translation>has no geometry</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot;: product %2 (%3) %4: %5</source>
        <translation>The model &quot;%1&quot;: product %2 (%3) %4: %5</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot;: the openings of %2 could not be cut into its parts.</source>
        <translation>The model &quot;%1&quot;: the openings of %2 could not be cut into its parts.</translation>
    </message>
    <message>
        <source>the file is cut short (damaged or incompletely copied) and holds no product with geometry up to where it ends.</source>
        <translation>the file is cut short (damaged or incompletely copied) and holds no product with geometry up to where it ends.</translation>
    </message>
    <message>
        <source>it has no products with geometry to show; %1 records could not be read, the first: %2</source>
        <translation>it has no products with geometry to show; %1 records could not be read, the first: %2</translation>
    </message>
    <message>
        <source>it has no products with geometry to show.</source>
        <translation>it has no products with geometry to show.</translation>
    </message>
    <message>
        <source>Cannot read the model &quot;%1&quot;: another model is being read.</source>
        <translation>Cannot read the model &quot;%1&quot;: another model is being read.</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>Reading %1...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Open model</source>
        <translation>Open model</translation>
    </message>
    <message>
        <source>Cancelling after the current product...</source>
        <translation>Cancelling after the current product...</translation>
    </message>
    <message>
        <source>%1 products</source>
        <translation>%1 products</translation>
    </message>
    <message>
        <source>%1 triangles</source>
        <translation>%1 triangles</translation>
    </message>
    <message>
        <source>1 product without geometry</source>
        <translation>1 product without geometry</translation>
    </message>
    <message>
        <source>%1 products without geometry</source>
        <translation>%1 products without geometry</translation>
    </message>
</context>
<context>
    <name>Tarnic::Drawing::LayerDialog</name>
    <message>
        <source>断面のレイヤー</source>
        <translation>Section layers</translation>
    </message>
    <message>
        <source>レイヤー設定</source>
        <translation>Layer settings</translation>
    </message>
    <message>
        <source>切断</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>レイヤー</source>
        <translation>Layers</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>Opacity</translation>
    </message>
</context>
<context>
    <name>Tarnic::Drawing::ModelImport</name>
    <message>
        <source>The model &quot;%1&quot;: %2 meshes of points only are not shown.</source>
        <translation>The model &quot;%1&quot;: %2 meshes of points only are not shown.</translation>
    </message>
</context>
<context>
    <name>Tarnic::Shading::DivideSettingPanel</name>
    <message>
        <source>Position of interference</source>
        <translation>Position of interference</translation>
    </message>
</context>
<context>
    <name>Tarnic::Shading::MarkerSettingPanel</name>
    <message>
        <source>Drawing marker</source>
        <translation>Drawing marker</translation>
    </message>
</context>
<context>
    <name>Tarnic::Shading::MoveSettingPanel</name>
    <message>
        <source>Movement</source>
        <translation>Movement</translation>
    </message>
</context>
<context>
    <name>Tarnic::Shading::ShadingForm</name>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>ドック</source>
        <translation>Dock</translation>
    </message>
    <message>
        <source>パネルのドッキング</source>
        <translation>Dock the panels</translation>
    </message>
    <message>
        <source>部材</source>
        <translation>Parts</translation>
    </message>
    <message>
        <source>部材一覧</source>
        <translation>Parts list</translation>
    </message>
    <message>
        <source>シーン</source>
        <translation>Scenes</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>オプション</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>レイヤー</source>
        <translation>Layers</translation>
    </message>
    <message>
        <source>レイヤー設定</source>
        <translation>Layer settings</translation>
    </message>
    <message>
        <source>ムービー</source>
        <translation>Movies</translation>
    </message>
    <message>
        <source>透過モード</source>
        <translation>Transparency mode</translation>
    </message>
    <message>
        <source>ピン留め</source>
        <translation>Pin</translation>
    </message>
    <message>
        <source>前の視点</source>
        <translation>Previous view</translation>
    </message>
    <message>
        <source>次の視点</source>
        <translation>Next view</translation>
    </message>
    <message>
        <source>フィット</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>計測</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>速度を戻す</source>
        <translation>Reset the speed</translation>
    </message>
    <message>
        <source>キャプチャ</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>高さを固定する</source>
        <translation>Lock height</translation>
    </message>
    <message>
        <source>高さ</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>パッド</source>
        <translation>Pad</translation>
    </message>
    <message>
        <source>コントローラを開く</source>
        <translation>Open the controller</translation>
    </message>
    <message>
        <source>非表示</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>透過</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>不透過</source>
        <translation>Opaque</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Cannot close while drawing. Please click the button again after drawing end.</source>
        <translation>Cannot close while drawing. Please click the button again after drawing end.</translation>
    </message>
    <message>
        <source>Cannot capture while drawing. Please click the button again after drawing end.</source>
        <translation>Cannot capture while drawing. Please click the button again after drawing end.</translation>
    </message>
    <message>
        <source>There is no main window to pin this window to.</source>
        <translation>There is no main window to pin this window to.</translation>
    </message>
    <message>
        <source>Printing is not available in this program.</source>
        <translation>Printing is not available in this program.</translation>
    </message>
    <message>
        <source>Show a side panel first.</source>
        <translation>Show a side panel first.</translation>
    </message>
</context>
<context>
    <name>Tarnic::Shading::ShadingPartsPanel</name>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>並び替え</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>すべて展開</source>
        <translation>Expand all</translation>
    </message>
    <message>
        <source>すべて折りたたむ</source>
        <translation>Collapse all</translation>
    </message>
    <message>
        <source>検索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>次へ</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>項目名</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>プロパティ</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>台数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>パス</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>（ 設定されているハイパーリンクがありません ）</source>
        <translation>( No hyperlinks are set )</translation>
    </message>
    <message>
        <source>ハイパーリンクの設定</source>
        <translation>Hyperlink settings</translation>
    </message>
    <message>
        <source>ハイパーリンク</source>
        <translation>Hyperlinks</translation>
    </message>
    <message>
        <source>Search of equipment number </source>
        <translation>Search of equipment number </translation>
    </message>
    <message>
        <source>Please input equipment number.</source>
        <translation>Please input equipment number.</translation>
    </message>
    <message>
        <source>Equipment number the same to &quot;%1&quot; was not found after current position.</source>
        <translation>Equipment number the same to &quot;%1&quot; was not found after current position.</translation>
    </message>
    <message>
        <source>Equipment number the same to &quot;%1&quot; was not found.</source>
        <translation>Equipment number the same to &quot;%1&quot; was not found.</translation>
    </message>
</context>
<context>
    <name>Tarnic::Shading::ShadingPartsPanelCategorySortDialog</name>
    <message>
        <source>並び替え</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>リセット</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Reset the sort.
Are you sure ?</source>
        <translation>Reset the sort.
Are you sure ?</translation>
    </message>
    <message>
        <source>Sort reset</source>
        <translation>Sort reset</translation>
    </message>
</context>
<context>
    <name>Tarnic::Shading::ShadingPropertyForm</name>
    <message>
        <source>プロパティ</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>項目</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>値</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>Tarnic::Shading::ShadingSettingPanel</name>
    <message>
        <source>Others</source>
        <translation>Others</translation>
    </message>
</context>
<context>
    <name>Tarnic::Shading::ViewSettingPanel</name>
    <message>
        <source>Shading</source>
        <translation>Shading</translation>
    </message>
</context>
<context>
    <name>Tarnic::Viewer::OptionsDialog</name>
    <message>
        <source>オプション</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>The settings could not be saved: %1</source>
        <translation>The settings could not be saved: %1</translation>
    </message>
</context>
<context>
    <name>Tarnic::Viewer::Viewer</name>
    <message>
        <source>通り芯</source>
        <translation>Grid lines</translation>
    </message>
    <message>
        <source>ハイパーリンクの設定</source>
        <translation>Hyperlink settings</translation>
    </message>
    <message>
        <source>Name&lt;Tab&gt;address, one a line</source>
        <translation>Name&lt;Tab&gt;address, one a line</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>The drawing has unsaved changes. Save them?</source>
        <translation>The drawing has unsaved changes. Save them?</translation>
    </message>
    <message>
        <source>Tarnic Shading Viewer</source>
        <translation>Tarnic Shading Viewer</translation>
    </message>
    <message>
        <source>Save drawing</source>
        <translation>Save drawing</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Open model...</source>
        <translation>Open model...</translation>
    </message>
    <message>
        <source>Open model</source>
        <translation>Open model</translation>
    </message>
    <message>
        <source>Open sample</source>
        <translation>Open sample</translation>
    </message>
    <message>
        <source>Open drawing...</source>
        <translation>Open drawing...</translation>
    </message>
    <message>
        <source>Open drawing</source>
        <translation>Open drawing</translation>
    </message>
    <message>
        <source>Save drawing as...</source>
        <translation>Save drawing as...</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>sample</source>
        <translation>sample</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Clipboard</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Capture to</source>
        <translation>Capture to</translation>
    </message>
    <message>
        <source>Size ratio</source>
        <translation>Size ratio</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Layers</source>
        <translation>Layers</translation>
    </message>
    <message>
        <source>Show or hide the grid lines at the level of the floor shown</source>
        <translation>Show or hide the grid lines at the level of the floor shown</translation>
    </message>
    <message>
        <source>without geometry: </source>
        <translation>without geometry: </translation>
    </message>
    <message>
        <source>... and %1 more (printed on standard error).</source>
        <translation>... and %1 more (printed on standard error).</translation>
    </message>
    <message>
        <source>The model was read; some of it could not be shown:

</source>
        <translation>The model was read; some of it could not be shown:

</translation>
    </message>
</context>
<context>
    <name>ToolBarOverflow</name>
    <message>
        <source>More controls</source>
        <translation>More controls</translation>
    </message>
    <message>
        <source>%1: down</source>
        <translation>%1: down</translation>
    </message>
    <message>
        <source>%1: up</source>
        <translation>%1: up</translation>
    </message>
</context>
<context>
    <name>UserGuide</name>
    <message>
        <source>The user guide is not installed beside the program.</source>
        <translation>The user guide is not installed beside the program.</translation>
    </message>
    <message>
        <source>No browser could open the user guide (%1).</source>
        <translation>No browser could open the user guide (%1).</translation>
    </message>
</context>
<context>
    <name>ViewSettingBackgroundGradationPanel</name>
    <message>
        <source>色合い</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>建築</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>濃淡</source>
        <translation>Shade</translation>
    </message>
</context>
<context>
    <name>ViewSettingBackgroundImagePanel</name>
    <message>
        <source>選択</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>Select image file</source>
        <translation>Select image file</translation>
    </message>
    <message>
        <source>Image file (%1)</source>
        <translation>Image file (%1)</translation>
    </message>
</context>
<context>
    <name>ViewSettingBackgroundSkyPanel</name>
    <message>
        <source>空（真上）</source>
        <translation>Sky (zenith)</translation>
    </message>
    <message>
        <source>空</source>
        <translation>Sky</translation>
    </message>
    <message>
        <source>地面</source>
        <translation>Ground</translation>
    </message>
    <message>
        <source>地面（真下）</source>
        <translation>Ground (nadir)</translation>
    </message>
</context>
<context>
    <name>ViewSettingIndicationEditDialog</name>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>線光源</source>
        <translation>Line light</translation>
    </message>
    <message>
        <source>点光源</source>
        <translation>Point light</translation>
    </message>
    <message>
        <source>光の設定</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>環境光</source>
        <translation>Ambient</translation>
    </message>
    <message>
        <source>拡散光</source>
        <translation>Diffuse</translation>
    </message>
    <message>
        <source>鏡面光</source>
        <translation>Specular</translation>
    </message>
    <message>
        <source>鏡面光の強度</source>
        <translation>Specular sharpness</translation>
    </message>
    <message>
        <source>エッジの明るさ</source>
        <translation>Edge brightness</translation>
    </message>
    <message>
        <source>模様線の明るさ</source>
        <translation>Pattern line brightness</translation>
    </message>
    <message>
        <source>エッジ線の表示</source>
        <translation>Show edge lines</translation>
    </message>
    <message>
        <source>エッジ線を黒で表示</source>
        <translation>Draw edge lines black</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>It can not save with the same setting contents.</source>
        <translation>It can not save with the same setting contents.</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; setting. Are you sure?</source>
        <translation>Delete &quot;%1&quot; setting. Are you sure?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>ViewSettingPanel</name>
    <message>
        <source>表示設定</source>
        <translation>Display presets</translation>
    </message>
    <message>
        <source>設備・汎用</source>
        <translation>Equipment, general</translation>
    </message>
    <message>
        <source>建築</source>
        <translation>Architecture</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>アンチエイリアス</source>
        <translation>Anti-aliasing</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>グラデーション</source>
        <translation>Gradation</translation>
    </message>
    <message>
        <source>空と地面の色</source>
        <translation>Sky and ground colours</translation>
    </message>
    <message>
        <source>画像ファイル</source>
        <translation>Image file</translation>
    </message>
    <message>
        <source>透過モード</source>
        <translation>Transparency mode</translation>
    </message>
    <message>
        <source>通常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>被覆</source>
        <translation>Coating</translation>
    </message>
    <message>
        <source>保温</source>
        <translation>Insulation</translation>
    </message>
    <message>
        <source>カバー</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>半透明</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>非表示</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>通常表示</source>
        <translation>Solid</translation>
    </message>
    <message>
        <source>外部参照データを元の色で表示する</source>
        <translation>Show external references in their own colours</translation>
    </message>
    <message>
        <source>透過率</source>
        <translation>Transparency levels</translation>
    </message>
    <message>
        <source>鏡面光を使用する</source>
        <translation>Use specular light</translation>
    </message>
</context>
<context>
    <name>Viewer</name>
    <message>
        <source>注記</source>
        <translation>Markups</translation>
    </message>
    <message>
        <source>シーンの注記</source>
        <translation>Scene markups</translation>
    </message>
    <message>
        <source>New scene with markups</source>
        <translation>New scene with markups</translation>
    </message>
    <message>
        <source>Edit markups of the scene shown</source>
        <translation>Edit markups of the scene shown</translation>
    </message>
</context>
</TS>
